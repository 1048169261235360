#include "TableRows.h"
#include "Writers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using nlohmann::json;

namespace resgen {
namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

void put16(std::vector<unsigned char>& out, std::uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value & 0xff));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

// A pitch from the path, so that different sounds are told apart by ear.
double pitchOf(const std::string& path)
{
    std::uint32_t hash = 2166136261U;
    for (const char c : path) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    return 330.0 + static_cast<double>(hash % 24) * 30.0;
}

} // namespace

// A short tone as 16-bit mono PCM in a RIFF/WAVE file: a rising blip with a soft attack and
// decay. The audio library tells the format by its content, whatever the file is named.
std::vector<unsigned char> toneWave(double pitch, double seconds)
{
    const auto frames = static_cast<std::uint32_t>(std::max(0.01, std::min(seconds, 5.0)) * kRate);
    std::vector<unsigned char> out;
    out.reserve(44 + frames * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + frames * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, frames * 2);
    double phase = 0.0;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / frames;
        const double envelope = std::min(1.0, t * 20.0) * (1.0 - t) * (1.0 - t);
        phase += 2.0 * kPi * pitch * (1.0 + 0.5 * t) / kRate;
        const double sample = 0.3 * envelope * std::sin(phase);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767.0))));
    }
    return out;
}

void writeSound(Context& ctx, const json& entry)
{
    std::vector<json> entries;
    try {
        for (const json& row : expandRows(ctx, entry)) {
            for (json& e : expand(row)) {
                entries.push_back(std::move(e));
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "resgen: sound %s: %s\n", entry.value("path", std::string()).c_str(), error.what());
        ++ctx.failed;
        return;
    }
    for (const json& e : entries) {
        const std::string path = e.value("path", std::string());
        writeBytes(ctx, path, toneWave(e.value("pitch", pitchOf(path)), e.value("seconds", 0.2)));
    }
}

} // namespace resgen
