// Writes the shutter sound: 16-bit mono PCM at 11,025 Hz, exactly 8,192 samples. Two short
// decaying bursts of filtered noise (the shutter opening and closing) over a faint low thump,
// from a fixed seed so every build yields the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr std::uint32_t kRate = 11025;
constexpr std::uint32_t kSamples = 8192;
constexpr std::uint16_t kBits = 16;
constexpr double kPi = 3.14159265358979323846;

// WAV numbers are little-endian, so the low byte goes first: 0x1234 becomes 34 12.
void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(tag[i]));
}

struct Burst {
    double start;     // seconds
    double decay;     // time constant, seconds
    double amplitude; // of full scale
    double smoothing; // one-pole low-pass factor: higher is brighter
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wavsynth OUT.wav\n");
        return 2;
    }
    std::vector<double> signal(kSamples, 0.0);
    // The generator below would stay at 0 for ever if it started there. The seed runs on from the
    // first burst into the second, so their noise differs.
    std::uint32_t seed = 0x2545F491u;
    const Burst bursts[] = {{0.0, 0.010, 0.55, 0.55}, {0.105, 0.018, 0.40, 0.35}};
    for (const Burst& burst : bursts) {
        double low = 0.0;
        double slow = 0.0;
        // Truncates to a whole sample: 0.105 s is 1157.625 samples, so the second burst starts at
        // 1157.
        const auto first = static_cast<std::uint32_t>(burst.start * kRate);
        for (std::uint32_t i = first; i < kSamples; ++i) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            const double noise = (seed / 4294967295.0) * 2.0 - 1.0;
            // Two low-pass filters in a row; subtracting the slower one below removes the deep
            // rumble and leaves a band of noise.
            low += burst.smoothing * (noise - low);
            slow += 0.05 * (low - slow);
            const double t = double(i - first) / kRate;
            // Fades in over 0.8 ms, about 9 samples, so that the burst does not start with a jump.
            const double attack = std::min(1.0, t / 0.0008);
            signal[i] += (low - slow) * burst.amplitude * attack * std::exp(-t / burst.decay) * 2.0;
        }
    }
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        const double t = double(i) / kRate;
        signal[i] += 0.18 * std::sin(2.0 * kPi * 160.0 * t) * std::exp(-t / 0.025);
    }

    const std::uint32_t dataBytes = kSamples * (kBits / 8);
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data chunk's header and 16,384 of samples, 16,420 in all.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, kRate);
    Put32(out, kRate * (kBits / 8));
    Put16(out, kBits / 8);
    Put16(out, kBits);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (double s : signal) {
        // The bursts and the thump add up, and a sum beyond full scale would wrap round to the
        // opposite sign in 16 bits.
        const double clamped = std::max(-1.0, std::min(1.0, s));
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0))));
    }

    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // Closing flushes the buffer, so the check after it also catches a write that fails only then.
    file.close();
    if (!file) {
        std::fprintf(stderr, "wavsynth: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
