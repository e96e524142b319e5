// closefails COMMAND...: runs COMMAND with every close of descriptor 1
// failing with EIO, as it fails on a file system that reports a lost write
// only when the file is closed (NFS does; FUSE does when its flush fails).
// What was written stays written, and the descriptor stays open.
//
// A seccomp filter does it, which any user may set on itself and the
// programs it then runs; no mount and no privilege.  Exits 77, which the
// tests take as a skip, where the kernel refuses the filter.
//
// The filter's words are spelt out here rather than taken from the
// kernel's headers, which the musl builds do not see: they are the
// kernel's binary interface, and do not change.

#include <errno.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{

struct instruction {
	uint16_t code;
	uint8_t jt, jf;
	uint32_t k;
};
struct program {
	unsigned short len;
	const instruction *filter;
};

// Classic BPF: load a word of the call's data, jump if equal, return.
constexpr uint16_t load = 0x00 | 0x00 | 0x20; // BPF_LD | BPF_W | BPF_ABS
constexpr uint16_t jeq = 0x05 | 0x10 | 0x00;  // BPF_JMP | BPF_JEQ | BPF_K
constexpr uint16_t ret = 0x06 | 0x00;         // BPF_RET | BPF_K
constexpr uint32_t allow = 0x7fff0000;        // SECCOMP_RET_ALLOW
constexpr uint32_t fail = 0x00050000 | EIO;   // SECCOMP_RET_ERRNO | EIO
// struct seccomp_data: the call's number, then its arguments from byte
// 16 on, each 64 bits; the low half of the first comes first on the
// little-endian processors that this runs on.
constexpr uint32_t nr = 0, arg0 = 16;
constexpr unsigned long mode_filter = 2; // SECCOMP_MODE_FILTER

} // namespace

int main(int argc, char **argv)
{
	if (argc < 2) {
		fprintf(stderr, "usage: closefails COMMAND...\n");
		return 2;
	}
	const instruction filter[] = {
	    {load, 0, 0, nr},       // which call
	    {jeq, 0, 3, SYS_close}, // not close: allowed
	    {load, 0, 0, arg0},     // which descriptor
	    {jeq, 0, 1, 1},         // not 1: allowed
	    {ret, 0, 0, fail},      // close(1): EIO
	    {ret, 0, 0, allow},
	};
	const program prog = {sizeof filter / sizeof filter[0], filter};
	// Without new privileges, a user may set the filter; it holds across
	// exec, for COMMAND and all it starts.
	if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
	    prctl(PR_SET_SECCOMP, mode_filter, &prog) != 0) {
		fprintf(stderr,
		        "closefails: the kernel refuses the filter: %s\n",
		        strerror(errno));
		return 77;
	}
	execvp(argv[1], argv + 1);
	fprintf(stderr, "closefails: %s: %s\n", argv[1], strerror(errno));
	return 127;
}
