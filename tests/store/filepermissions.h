#pragma once
// Makes a test obey file permissions even when it runs as root (as CI and
// containers often do): while it lives, the calling thread, and every thread
// it starts meanwhile, has no capability to override them, so that a folder
// of mode 0555 refuses new files as it does for every other user.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class ObeyFilePermissions {
public:
    ObeyFilePermissions()
    {
        if (::syscall(SYS_capget, &header_, data_) != 0)
            return;
        saved_ = data_[0].effective;
        data_[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = ::syscall(SYS_capset, &header_, data_) == 0;
    }
    ~ObeyFilePermissions()
    {
        if (!dropped_)
            return;
        data_[0].effective = saved_;
        ::syscall(SYS_capset, &header_, data_);
    }
    ObeyFilePermissions(const ObeyFilePermissions &) = delete;
    ObeyFilePermissions &operator=(const ObeyFilePermissions &) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data_[2]{};
    __u32 saved_ = 0;
    bool dropped_ = false;
};
