/* Rule generator seed whose derived struct names its own base type. */
struct A { __UCHAR(a); };
struct B : public A { __STRUCT_MULTBUFFB_ADD(a, A); };
