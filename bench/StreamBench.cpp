// Writes and reads a mixed stream of about 50 MB through the file streams, and the
// same bytes through plain buffered stdio as the baseline.

#include "framework/streams/FileInputStream.h"
#include "framework/streams/FileOutputStream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Times four passes over one field sequence: writeMixed and readMixed go through the stream
// classes, and the two Stdio functions spell out the same sequence by hand. The round number alone
// selects the variable field, so a change to the fields or their order belongs in all four
// functions. Both read benchmarks prepare their input with writeMixed, so readMixedStdio relies on
// the streams writing high bytes first, a one-byte string length and a four-byte blob length.
constexpr int rounds = 2'000'000; // 25 bytes a round: about 50 MB
// As an array, sizeof counts the terminating zero: 11 bytes here, hence the "- 1" that passes 10
// wherever the text is written.
const char shortText[] = "actor name";
const unsigned char blob[4] = {1, 2, 3, 4};

std::string benchPath(const char* name)
{
    const char* tmp = std::getenv("TMPDIR");
    // The process id keeps concurrent runs apart, and the name keeps the benchmarks of one run
    // apart.
    return std::string(tmp ? tmp : "/tmp") + "/tavu-bench-" + std::to_string(getpid()) + "-" + name;
}

void writeMixed(OutputStream& out)
{
    for (int i = 0; i < rounds; ++i) {
        // The narrowing casts keep the low bits, so the values repeat: round 300 writes 44 here.
        out.writeUByte(std::uint8_t(i));
        out.writeShort(std::int16_t(i));
        out.writeLong(i);
        out.writeInt64(i);
        // Of every eight rounds, one writes a string, one a blob and six a plain 32-bit number.
        if (i % 8 == 0)
            out.writeString(shortText, sizeof shortText - 1);
        else if (i % 8 == 1)
            out.writeBlob(blob, sizeof blob);
        else
            out.writeULong(std::uint32_t(i) * 3u);
        out.writeUShort(std::uint16_t(i));
        out.writeByte(std::int8_t(i));
    }
}

std::int64_t readMixed(InputStream& in)
{
    // Every value read feeds the sum, which gives the caller one result that stands for all the
    // reads.
    std::int64_t sum = 0;
    for (int i = 0; i < rounds; ++i) {
        sum += in.readUByte();
        sum += in.readShort();
        sum += in.readLong();
        sum += in.readInt64();
        if (i % 8 == 0) {
            sum += std::int64_t(in.readString()[0]);
        } else if (i % 8 == 1) {
            std::uint32_t length = 0;
            sum += in.readBlob(length)[0];
        } else {
            sum += in.readULong();
        }
        sum += in.readUShort();
        sum += in.readByte();
    }
    return sum;
}

// The same encoding written byte by byte into a buffered stdio file.
void putBig(std::FILE* f, std::uint64_t v, int bytes)
{
    // Starts at the highest byte: for 0x0102 in 2 bytes the shifts are 8 and 0, giving 01 then 02.
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        std::putc(int((v >> shift) & 0xFF), f);
}

void writeMixedStdio(std::FILE* f)
{
    for (int i = 0; i < rounds; ++i) {
        putBig(f, std::uint8_t(i), 1);
        putBig(f, std::uint16_t(i), 2);
        putBig(f, std::uint32_t(i), 4);
        putBig(f, std::uint64_t(std::int64_t(i)), 8);
        // The other fields take 18 bytes; this one adds 11 for the string, 8 for the blob or 4 for
        // the number.
        if (i % 8 == 0) {
            // The length goes out as a single byte, which holds for texts of up to 255 bytes.
            std::putc(int(sizeof shortText - 1), f);
            std::fwrite(shortText, 1, sizeof shortText - 1, f);
        } else if (i % 8 == 1) {
            putBig(f, sizeof blob, 4);
            std::fwrite(blob, 1, sizeof blob, f);
        } else {
            putBig(f, std::uint32_t(i) * 3u, 4);
        }
        putBig(f, std::uint16_t(i), 2);
        putBig(f, std::uint8_t(i), 1);
    }
}

// Shifts earlier bytes up as each new one arrives: 01 02 gives 1 * 256 + 2 = 258. Nothing is
// sign-extended, so a 16-bit -25536 comes back as 40000.
std::uint64_t getBig(std::FILE* f, int bytes)
{
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | std::uint64_t(std::getc(f) & 0xFF);
    return v;
}

std::int64_t readMixedStdio(std::FILE* f)
{
    std::int64_t sum = 0;
    char text[64];
    unsigned char bytes[16];
    for (int i = 0; i < rounds; ++i) {
        sum += std::int64_t(getBig(f, 1) + getBig(f, 2) + getBig(f, 4) + getBig(f, 8));
        if (i % 8 == 0) {
            const std::size_t n = std::size_t(std::getc(f));
            std::fread(text, 1, n, f);
            sum += text[0];
        } else if (i % 8 == 1) {
            const std::size_t n = std::size_t(getBig(f, 4));
            std::fread(bytes, 1, n, f);
            sum += bytes[0];
        } else {
            sum += std::int64_t(getBig(f, 4));
        }
        sum += std::int64_t(getBig(f, 2) + getBig(f, 1));
    }
    return sum;
}

void BM_FileOutputStream(benchmark::State& state)
{
    const std::string path = benchPath("out");
    for (auto _ : state) {
        FileOutputStream out(path);
        writeMixed(out);
        // Closing inside the loop counts its cost in the timing, as fclose does in BM_StdioWrite.
        out.close();
    }
    std::remove(path.c_str());
}

void BM_StdioWrite(benchmark::State& state)
{
    const std::string path = benchPath("stdio-out");
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        writeMixedStdio(f);
        std::fclose(f);
    }
    std::remove(path.c_str());
}

void BM_FileInputStream(benchmark::State& state)
{
    const std::string path = benchPath("in");
    {
        FileOutputStream out(path);
        writeMixed(out);
    }
    for (auto _ : state) {
        FileInputStream in(path);
        // Without this the unused sum would let the compiler drop work that the benchmark means to
        // time.
        benchmark::DoNotOptimize(readMixed(in));
    }
    std::remove(path.c_str());
}

void BM_StdioRead(benchmark::State& state)
{
    const std::string path = benchPath("stdio-in");
    {
        FileOutputStream out(path);
        writeMixed(out);
    }
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(readMixedStdio(f));
        std::fclose(f);
    }
    std::remove(path.c_str());
}

} // namespace

// Each benchmark creates and removes its own file, so any of them can be run alone with a filter.
BENCHMARK(BM_FileOutputStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdioWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileInputStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdioRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
