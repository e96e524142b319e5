// findpass on its own: the pass mark, the count, and the exact line.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

void findpass(const std::int32_t *list, char letter, std::int32_t count);

namespace
{

// Calls findpass the given number of times with standard output sent to a
// temporary file, and returns what it wrote there.
std::string capture(const std::int32_t *list, char letter, std::int32_t count,
                    int times = 1)
{
	std::fflush(stdout);
	std::FILE *tmp = std::tmpfile();
	if (tmp == nullptr)
		return "(no temporary file)";
	const int saved = dup(1);
	dup2(fileno(tmp), 1);
	for (int i = 0; i < times; i++)
		findpass(list, letter, count);
	std::fflush(stdout);
	dup2(saved, 1);
	close(saved);

	std::string out;
	std::rewind(tmp);
	for (int ch; (ch = std::fgetc(tmp)) != EOF;)
		out += static_cast<char>(ch);
	std::fclose(tmp);
	return out;
}

// The report line in Big5: "%c ban gong %d ren, tongguozhe gong %d ren".
std::string line(char letter, const std::string &count,
                 const std::string &passed)
{
	return letter + std::string("\xAF\x5A\xA6\x40") + count +
	       "\xA4\x48\xA1\x41\xB3\x71\xB9\x4C\xAA\xCC\xA6\x40" + passed +
	       "\xA4\x48\n";
}

constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();

TEST(Findpass, CountsScoresAboveFiftyNine)
{
	struct Case {
		const char *what;
		std::vector<std::int32_t> scores;
		std::int32_t count;
		const char *headcount, *passed;
	};
	const Case cases[] = {
	    {"59 fails", {59}, 1, "1", "0"},
	    {"60 passes", {60}, 1, "1", "1"},
	    {"negative scores fail", {-1, -60, lo}, 3, "3", "0"},
	    {"above 100 passes", {101, hi}, 2, "2", "2"},
	    {"all pass", {60, 75, 100, 61}, 4, "4", "4"},
	    {"none pass", {0, 30, 59, 58}, 4, "4", "0"},
	    {"only the first count read", {60, 59, 60, 60}, 2, "2", "1"},
	    {"count 0 reads nothing", {}, 0, "0", "0"},
	    {"a negative count reads nothing", {}, -3, "-3", "0"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		// An empty list has no storage: reading it at all is a fault.
		const std::int32_t *list =
		    c.scores.empty() ? nullptr : c.scores.data();
		EXPECT_EQ(capture(list, 'B', c.count),
		          line('B', c.headcount, c.passed));
	}
}

TEST(Findpass, WritesTheClassALineByteForByte)
{
	const std::int32_t a[] = {80, 90, 70, 56, 55, 64, 63, 48, 70, 75, 40};
	const unsigned char want[] = {0x41, 0xAF, 0x5A, 0xA6, 0x40, 0x31,
	                              0x31, 0xA4, 0x48, 0xA1, 0x41, 0xB3,
	                              0x71, 0xB9, 0x4C, 0xAA, 0xCC, 0xA6,
	                              0x40, 0x37, 0xA4, 0x48, 0x0A};
	const std::string once(reinterpret_cast<const char *>(want),
	                       sizeof want);

	EXPECT_EQ(capture(a, 'A', 11), once);
	// Nothing carries over from one call to the next.
	EXPECT_EQ(capture(a, 'A', 11, 2), once + once);
}

} // namespace
