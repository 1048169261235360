#pragma once

namespace DEFINE::coliderFlag {

// Whether some model reads the contact of two shapes (category and tag each) that the masks
// let meet. Monsters read only foot against another monster's foot, a wall or water, and
// hero bullets only a monster's body box: a monster's damage or body box against another
// monster, a wall or water, and a hero bullet against a monster's foot or damage box, are
// read by no one, and the battle's physics world leaves them out.
bool isContactRead(int categoryA, int tagA, int categoryB, int tagB);

} // namespace DEFINE::coliderFlag
