#include "sync/ServerFolder.h"

#include "support/FakeShares.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace filesync;
using testsupport::FakeShares;
using testsupport::TempDir;

namespace {

// host|share|folder/folder, with "!" at the end when the address is incomplete.
std::string Parsed(std::string_view path)
{
    const auto address = ParseShareAddress(path);
    if (!address)
        return "(kein Netzwerkpfad)";
    std::string out = address->host + "|" + address->share + "|";
    for (std::size_t i = 0; i < address->folders.size(); ++i)
        out += (i ? "/" : "") + address->folders[i];
    return address->complete ? out : out + "!";
}

} // namespace

TEST(ShareAddress, EachWayOfWritingAShare)
{
    EXPECT_EQ(Parsed("\\\\srv01\\praes\\deutsch"), "srv01|praes|deutsch");
    EXPECT_EQ(Parsed("//srv01/praes/deutsch/"), "srv01|praes|deutsch");
    EXPECT_EQ(Parsed("smb://srv01/praes/deutsch"), "srv01|praes|deutsch");
    EXPECT_EQ(Parsed("SMB://FIRMA;anna:geheim@srv01:445/praes"), "srv01|praes|");
    EXPECT_EQ(Parsed("smb://[fd00::1]/praes"), "fd00::1|praes|");
    // Mixed delimiters, as pasted from mails.
    EXPECT_EQ(Parsed("\\\\srv\\praes/deutsch"), "srv|praes|deutsch");
    EXPECT_EQ(Parsed("\\\\srv/praes\\\\deutsch"), "srv|praes|deutsch");
    // Only the address form decodes "%20"; in a Windows path it is part of the name.
    EXPECT_EQ(Parsed("smb://srv01/meine%20praes/neu%20und%20alt"), "srv01|meine praes|neu und alt");
    EXPECT_EQ(Parsed("\\\\srv01\\meine%20praes"), "srv01|meine%20praes|");

    EXPECT_EQ(Parsed("/mnt/praes"), "(kein Netzwerkpfad)");
    EXPECT_EQ(Parsed("C:\\Folien"), "(kein Netzwerkpfad)");
    EXPECT_EQ(Parsed("smb:/srv01/praes"), "(kein Netzwerkpfad)");
}

TEST(ShareAddress, WithoutHostOrShareOrLeavingTheShareItIsIncomplete)
{
    EXPECT_EQ(Parsed("smb://"), "||!");
    EXPECT_EQ(Parsed("\\\\"), "||!");
    EXPECT_EQ(Parsed("\\\\\\praes"), "|praes|!");
    EXPECT_EQ(Parsed("\\\\srv01"), "srv01||!");
    EXPECT_EQ(Parsed("\\\\srv01\\"), "srv01||!");
    EXPECT_EQ(Parsed("smb://anna@/praes"), "|praes|!");
    // ".." stays inside the share; a name that decodes to a delimiter or a zero byte is no name.
    EXPECT_EQ(Parsed("\\\\srv\\praes\\a\\..\\b\\.\\c"), "srv|praes|b/c");
    EXPECT_EQ(Parsed("\\\\srv\\praes\\..\\..\\etc"), "srv|praes|etc!");
    EXPECT_EQ(Parsed("smb://srv/praes/a%2F..%2F..%2Fetc"), "srv|praes|!");
    EXPECT_EQ(Parsed("smb://srv/praes/a%00b"), "srv|praes|!");
}

TEST(ServerFolderLocation, SharesAreReachedWhereTheyAreMountedAndPathsStayAsTheyAre)
{
    TempDir root;
    FakeShares shares(root / "gvfs");
    shares.Mount("//srv01/praes", root / "mnt");
    const auto userMount = shares.UserMount("srv02", "Praes");

    EXPECT_EQ(LocateServerFolder("\\\\SRV01\\praes\\deutsch").path, (root / "mnt/deutsch").string());
    EXPECT_EQ(LocateServerFolder("smb://anna@srv02/praes/englisch").path, (userMount / "englisch").string());
    EXPECT_EQ(LocateServerFolder("/home/anna/Folien").path, "/home/anna/Folien");
    EXPECT_EQ(LocateServerFolder("").path, "");

    const auto notMounted = LocateServerFolder("//srv03/praes");
    EXPECT_EQ(notMounted.path, "");
    EXPECT_EQ(notMounted.problem, ServerFolderProblem::NotMounted);
    EXPECT_NE(ServerFolderProblemText(notMounted.problem).find("nicht eingehängt"), std::string_view::npos);

    EXPECT_EQ(LocateServerFolder("\\\\srv01").problem, ServerFolderProblem::Incomplete);
    EXPECT_FALSE(ServerFolderProblemText(ServerFolderProblem::Incomplete).empty());
    EXPECT_TRUE(ServerFolderProblemText(ServerFolderProblem::None).empty());
}
