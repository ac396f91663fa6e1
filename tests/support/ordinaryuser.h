#pragma once
// Acting as an ordinary user, as pupils do: root may open, write and replace
// what they may not. For the life of the object a test that runs as root
// acts as the user nobody, in the group nogroup only; a test that runs as an
// ordinary user already acts as itself.

#include <QtGlobal>

#include <algorithm>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace perciva::testing {

class OrdinaryUser {
public:
    static constexpr uid_t kNobody = 65534;
    static constexpr gid_t kNogroup = 65534;

    OrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        groups_.resize(std::size_t(std::max(::getgroups(0, nullptr), 0)));
        if (::getgroups(int(groups_.size()), groups_.data()) != int(groups_.size()))
            qFatal("getgroups failed");
        group_ = ::getegid();
        if (::setgroups(0, nullptr) != 0 || ::setegid(kNogroup) != 0 || ::seteuid(kNobody) != 0)
            qFatal("could not act as an ordinary user");
        dropped_ = true;
    }
    ~OrdinaryUser()
    {
        if (dropped_ && (::seteuid(0) != 0 || ::setegid(group_) != 0 ||
                         ::setgroups(groups_.size(), groups_.data()) != 0))
            qFatal("could not act as root again");
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

    // Whether the test runs as root and acts as nobody meanwhile.
    static bool runsAsRoot() { return ::getuid() == 0; }

private:
    bool dropped_ = false;
    gid_t group_ = 0;
    std::vector<gid_t> groups_;
};

} // namespace perciva::testing
