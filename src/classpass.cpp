// classpass: how many students of classes A, B and C passed their exam.
//
// Writes one line per class in Big5 (Traditional Chinese, Windows code
// page 950) and nothing else.  The exit status is 0, or 1 when standard
// output could not be written.

// Only the C library's headers: the static Linux builds link musl, which
// comes without a C++ library.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

// Counts the scores above 59 among the first count scores of list and
// writes the class's report line.  A count of 0 or less reads nothing.
void findpass(const int32_t *list, char letter, int32_t count)
{
	int32_t passed = 0;
	for (int32_t i = 0; i < count; i++)
		if (list[i] > 59)
			passed++;

	// "%c ban gong %d ren, tongguozhe gong %d ren\n": class %c has %d
	// persons in all, and those who passed are %d persons in all.  The
	// Big5 is spelt out in hex escapes, so that no compiler's source or
	// execution character set can alter a byte of it.
	printf("\x25\x63\xAF\x5A\xA6\x40\x25\x64\xA4\x48\xA1\x41"
	       "\xB3\x71\xB9\x4C\xAA\xCC\xA6\x40\x25\x64\xA4\x48\x0A",
	       letter, count, passed);
}

int main()
{
	constexpr int32_t na = 11, nb = 10, nc = 12;
	const int32_t a[] = {80, 90, 70, 56, 55, 64, 63, 48, 70, 75, 40};
	const int32_t b[] = {70, 78, 63, 53, 67, 95, 44, 83, 52, 89};
	const int32_t c[] = {49, 60, 67, 51, 63, 86, 79, 73, 56, 88, 66, 79};
	// Each headcount is a constant of its own; hold each list to it.
	static_assert(sizeof a / sizeof a[0] == size_t{na}, "class A");
	static_assert(sizeof b / sizeof b[0] == size_t{nb}, "class B");
	static_assert(sizeof c / sizeof c[0] == size_t{nc}, "class C");

	// The whole report waits here, in a buffer of at least 256 bytes in
	// every C library, and goes out in one write at the end: a failed
	// write delivers none of it, and concurrent runs into one pipe never
	// split it.  Left to themselves, the C libraries write line by line,
	// or byte by byte, where they take standard output for a terminal.
	// The stream is closed before the buffer goes out of scope.
	char report[BUFSIZ];
	setvbuf(stdout, report, _IOFBF, sizeof report);

	findpass(a, 'A', na);
	findpass(b, 'B', nb);
	findpass(c, 'C', nc);

	// The flush makes the one write, and the close fails too where the
	// file system reports a lost write only then (NFS, FUSE).  The stream
	// is closed whatever the flush gave, and the first failure's reason
	// is the one told.
	bool failed = fflush(stdout) != 0 || ferror(stdout) != 0;
	int e = errno;
	if (fclose(stdout) != 0 && !failed) {
		failed = true;
		e = errno;
	}
	if (failed) {
		fprintf(stderr, "classpass: cannot write standard output: %s\n",
		        e ? strerror(e) : "write error");
		return 1;
	}
	return 0;
}
