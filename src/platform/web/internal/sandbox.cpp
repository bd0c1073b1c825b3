#include "platform/web/internal/sandbox.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace selvik::web {
namespace {

#if defined(__x86_64__)
constexpr std::uint32_t ARCHITECTURE = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t ARCHITECTURE = AUDIT_ARCH_AARCH64;
#else
#error "The page process has no sandbox for this architecture"
#endif

/// x32 calls share the numbers of their 64-bit twins, with this bit set.
constexpr std::uint32_t X32_BIT = 0x40000000;

/// Allowed with any arguments: memory, time, threads' own housekeeping, signals to itself, reading files and writing
/// to those that are open (only standard output and error are). A sanitizer's report needs no more.
constexpr int PLAIN[] = {
    __NR_read,
    __NR_readv,
    __NR_pread64,
    __NR_write,
    __NR_writev,
    __NR_lseek,
    __NR_close,
    __NR_fstat,
    __NR_newfstatat,
    __NR_statx,
    __NR_faccessat,
    __NR_faccessat2,
    __NR_readlinkat,
    __NR_getdents64,
    __NR_fcntl,
    __NR_mmap,
    __NR_munmap,
    __NR_mremap,
    __NR_mprotect,
    __NR_madvise,
    __NR_mincore,
    __NR_brk,
    __NR_futex,
    __NR_set_robust_list,
    __NR_get_robust_list,
    __NR_rseq,
    __NR_set_tid_address,
    __NR_sched_yield,
    __NR_sched_getaffinity,
    __NR_getrandom,
    __NR_membarrier,
    __NR_rt_sigprocmask,
    __NR_rt_sigaction,
    __NR_rt_sigreturn,
    __NR_sigaltstack,
    __NR_clock_gettime,
    __NR_clock_getres,
    __NR_clock_nanosleep,
    __NR_nanosleep,
    __NR_gettimeofday,
    __NR_getpid,
    __NR_gettid,
    __NR_getppid,
    __NR_getuid,
    __NR_geteuid,
    __NR_getgid,
    __NR_getegid,
    __NR_uname,
    __NR_sysinfo,
    __NR_getrusage,
    __NR_getcwd,
    __NR_exit,
    __NR_exit_group,
    // A sanitizer tests whether memory can be read by writing it into a pipe.
    __NR_pipe2,
#if defined(__x86_64__)
    __NR_pipe,
    __NR_stat,
    __NR_lstat,
    __NR_access,
    __NR_readlink,
    __NR_getdents,
    __NR_getrlimit,
    __NR_time,
    __NR_arch_prctl,
#endif
};

/// What prctl may still do: nothing that concerns another process or undoes the sandbox.
constexpr std::uint32_t PRCTL_OPTIONS[] = {PR_GET_DUMPABLE, PR_SET_NAME, PR_GET_NAME, PR_GET_SECCOMP,
                                           PR_GET_NO_NEW_PRIVS};

/// Any of these makes an open one that can change a file.
constexpr std::uint32_t WRITING_FLAGS = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND | __O_TMPFILE;

constexpr std::uint32_t Errno(int number) { return SECCOMP_RET_ERRNO | (number & SECCOMP_RET_DATA); }

constexpr std::uint32_t ArgumentLow(int index) {
    // Both architectures are little-endian.
    return offsetof(seccomp_data, args) + index * sizeof(std::uint64_t);
}

class Filter {
public:
    void Load(std::uint32_t offset) { code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset)); }
    void Return(std::uint32_t action) { code.push_back(BPF_STMT(BPF_RET | BPF_K, action)); }
    void Jump(std::uint16_t kind, std::uint32_t value, std::uint8_t ifTrue, std::uint8_t ifFalse) {
        code.push_back(BPF_JUMP(BPF_JMP | kind | BPF_K, value, ifTrue, ifFalse));
    }

    /// The call number is in the accumulator. A rule ends in a return on every path, so that the next rule finds the
    /// number where it was.
    template <class Rule>
    void When(int call, Rule rule) {
        const std::size_t test = code.size();
        Jump(BPF_JEQ, call, 0, 0);
        rule();
        const std::size_t skip = code.size() - test - 1;
        if (skip > UINT8_MAX) throw std::logic_error("a sandbox rule is too long");
        code[test].jf = static_cast<std::uint8_t>(skip);
    }

    /// Allows the call when its argument, masked, is zero, or not zero.
    void AllowIfMasked(int index, std::uint32_t mask, bool isZero, std::uint32_t refusal) {
        Load(ArgumentLow(index));
        Jump(BPF_JSET, mask, isZero ? 0 : 1, isZero ? 1 : 0);
        Return(refusal);
        Return(SECCOMP_RET_ALLOW);
    }

    void AllowIfAmong(int index, std::span<const std::uint32_t> values, std::uint32_t refusal) {
        Load(ArgumentLow(index));
        for (std::size_t at = 0; at < values.size(); ++at)
            Jump(BPF_JEQ, values[at], static_cast<std::uint8_t>(values.size() - at), 0);
        Return(refusal);
        Return(SECCOMP_RET_ALLOW);
    }

    /// Of the whole 64 bits.
    void AllowIfNull(int index, std::uint32_t refusal) {
        Load(ArgumentLow(index));
        Jump(BPF_JEQ, 0, 0, 2);
        Load(ArgumentLow(index) + sizeof(std::uint32_t));
        Jump(BPF_JEQ, 0, 1, 0);
        Return(refusal);
        Return(SECCOMP_RET_ALLOW);
    }

    sock_fprog Program() { return {static_cast<unsigned short>(code.size()), code.data()}; }

private:
    std::vector<sock_filter> code;
};

Filter MakeFilter() {
    const auto self = static_cast<std::uint32_t>(getpid());
    Filter filter;
    filter.Load(offsetof(seccomp_data, arch));
    filter.Jump(BPF_JEQ, ARCHITECTURE, 1, 0);
    filter.Return(SECCOMP_RET_KILL_PROCESS);
    filter.Load(offsetof(seccomp_data, nr));
    filter.Jump(BPF_JGE, X32_BIT, 0, 1);
    filter.Return(Errno(EPERM));

    for (const int call : PLAIN) filter.When(call, [&] { filter.Return(SECCOMP_RET_ALLOW); });
    // Threads, and no other kind of process. The arguments of clone3 are out of a filter's sight, and glibc falls
    // back to clone when it is missing.
    filter.When(__NR_clone3, [&] { filter.Return(Errno(ENOSYS)); });
    filter.When(__NR_clone, [&] { filter.AllowIfMasked(0, CLONE_THREAD, false, Errno(EPERM)); });
    filter.When(__NR_openat, [&] { filter.AllowIfMasked(2, WRITING_FLAGS, true, Errno(EACCES)); });
#if defined(__x86_64__)
    filter.When(__NR_open, [&] { filter.AllowIfMasked(1, WRITING_FLAGS, true, Errno(EACCES)); });
#endif
    // Whether standard error is a terminal; a terminal takes much else, such as typed input.
    filter.When(__NR_ioctl, [&] {
        const std::uint32_t terminalQuestions[] = {TCGETS};
        filter.AllowIfAmong(1, terminalQuestions, Errno(ENOTTY));
    });
    const std::uint32_t onlySelf[] = {self};
    filter.When(__NR_kill, [&] { filter.AllowIfAmong(0, onlySelf, Errno(EPERM)); });
    filter.When(__NR_tgkill, [&] { filter.AllowIfAmong(0, onlySelf, Errno(EPERM)); });
    filter.When(__NR_prlimit64, [&] { filter.AllowIfNull(2, Errno(EPERM)); });
    filter.When(__NR_prctl, [&] { filter.AllowIfAmong(0, PRCTL_OPTIONS, Errno(EPERM)); });
    filter.Return(Errno(EPERM));
    return filter;
}

}  // namespace

void EnterSandbox() {
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot give up privileges");
    Filter filter = MakeFilter();
    const sock_fprog program = filter.Program();
    // Threads that fonts or a sanitizer have started are held to it too.
    if (syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot enter the sandbox");
}

}  // namespace selvik::web
