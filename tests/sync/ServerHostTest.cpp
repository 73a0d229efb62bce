#include "sync/ServerHost.h"
#include "platform/MountTable.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kTable = "27 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                                    "33 27 0:40 / /mnt/praes rw - cifs //srv01/praes rw\n"
                                    "34 27 0:41 / /mnt/nfs rw - nfs4 nas:/export rw\n";

std::string Host(const std::string& path)
{
    const platform::MountTable table = platform::ParseMountInfo(kTable);
    return filesync::HostNameOfServerFolder(
        path, [&](const std::string& p) { return platform::NetworkHostOfPathIn(table, p); });
}

} // namespace

TEST(HostNameOfServerFolder, BackslashSharePathsNeedADelimiterAfterTheHost)
{
    EXPECT_EQ(Host("\\\\srv01\\praes\\deutsch"), "srv01");
    EXPECT_EQ(Host("\\\\srv01\\"), "srv01");
    EXPECT_EQ(Host("\\\\srv01"), "");
    EXPECT_EQ(Host("\\\\"), "");
    EXPECT_EQ(Host("\\\\\\praes"), "");
}

TEST(HostNameOfServerFolder, SlashSharePathsFollowTheSameRule)
{
    EXPECT_EQ(Host("//srv01/praes/deutsch"), "srv01");
    EXPECT_EQ(Host("//srv01/"), "srv01");
    EXPECT_EQ(Host("//srv01"), "");
    // Either delimiter ends the host when both are mixed.
    EXPECT_EQ(Host("\\\\srv01/praes\\deutsch"), "srv01");
    EXPECT_EQ(Host("//srv01\\"), "srv01");
}

TEST(HostNameOfServerFolder, SmbAddressesGiveTheHostWithoutUserOrPort)
{
    EXPECT_EQ(Host("smb://srv01/praes/deutsch"), "srv01");
    EXPECT_EQ(Host("SMB://srv01/praes"), "srv01");
    EXPECT_EQ(Host("smb://anna@srv01/praes"), "srv01");
    EXPECT_EQ(Host("smb://FIRMA;anna:geheim@srv01.firma.lan:445/praes"), "srv01.firma.lan");
    EXPECT_EQ(Host("smb://[fd00::1]/praes"), "fd00::1");
    EXPECT_EQ(Host("smb://srv01/"), "srv01");
    EXPECT_EQ(Host("smb://srv01"), "");
    EXPECT_EQ(Host("smb://"), "");
    EXPECT_EQ(Host("smb://anna@"), "");
}

TEST(HostNameOfServerFolder, MountedSharesAndGvfsPathsGiveTheServerAndLocalPathsNone)
{
    EXPECT_EQ(Host("/mnt/praes/deutsch"), "srv01");
    EXPECT_EQ(Host("/mnt/nfs"), "nas");
    EXPECT_EQ(Host("/run/user/1000/gvfs/smb-share:server=srv02,share=praes/englisch"), "srv02");
    EXPECT_EQ(Host("/home/anna/Folien"), "");
    EXPECT_EQ(Host("/mnt/praesentation"), "");
    EXPECT_EQ(Host(""), "");
}

TEST(HostNameOfServerFolder, ThePathItselfDecidesBeforeTheMountTableIsAsked)
{
    int asked = 0;
    const auto count = [&](const std::string&) {
        ++asked;
        return std::string("falsch");
    };
    EXPECT_EQ(filesync::HostNameOfServerFolder("\\\\srv01\\x", count), "srv01");
    EXPECT_EQ(filesync::HostNameOfServerFolder("//srv01", count), "");
    EXPECT_EQ(filesync::HostNameOfServerFolder("smb://srv01/x", count), "srv01");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(filesync::HostNameOfServerFolder("/mnt/x", count), "falsch");
    EXPECT_EQ(filesync::HostNameOfServerFolder("/home/anna", nullptr), "");
}
