// The picture and icon choosers: Browse, setting the path, typing, clipping and bad files.
#include <sys/stat.h>

#include "controls/propwin/VqBrowseChooser.h"
#include "controls/propwin/tests/propwin_fixture.h"
#include "libs/utilities/RegistryUtility.h"
#include "platform/forms/user_input.h"
#include "platform/registry/hive.h"

namespace {

using propwin::VqBrowseChooser;

class ChooserTest : public propwin_testing::PropWinTest {
protected:
    void SetUp() override {
        PropWinTest::SetUp();
        picture = Place<VqBrowseChooser>(propwin::kBrowsePicture.ProgId, "ctlPicture");
        picture->Extender().InitProperties();
        Configure(*picture);
        picture->DataChanged.Connect([this](const std::string& path) { changes.push_back(path); });
    }

    void Configure(VqBrowseChooser& chooser) {
        chooser.CommDialogTitle = "Choose a picture";
        chooser.CommDialogFilter = "Bitmaps (*.bmp)|*.bmp";
        chooser.ErrorTitle = "Picture";
        chooser.ErrorMsg = "The file is no picture.";
        chooser.RegistryMainPath = R"(SOFTWARE\TORVA\PropWin)";
        chooser.RegistrySection = "Folders";
        chooser.RegistryKey = "Picture";
    }

    std::string StoredFolder() const {
        return RegistryUtility().ReadString(registry::kHkeyLocalMachine, R"(SOFTWARE\TORVA\PropWin)", "Folders",
                                            "Picture", "<none>");
    }

    void ClickBrowse(VqBrowseChooser& chooser) { forms::user::Click(chooser.BrowseButton()); }

    std::shared_ptr<VqBrowseChooser> picture;
    std::vector<std::string> changes;
};

TEST_F(ChooserTest, BrowseLoadsFitsReportsAndKeepsTheFolderForTheNextChooser) {
    const std::string file = Bitmap("pictures/tall.bmp", 1, 2);
    ui->AnswerFileDialog(file);
    ClickBrowse(*picture);

    ASSERT_EQ(ui->FileDialogs.size(), 1u);
    const auto& asked = ui->FileDialogs[0];
    EXPECT_EQ(asked.Title, "Choose a picture");
    EXPECT_EQ(asked.Filter, "Bitmaps (*.bmp)|*.bmp");
    EXPECT_EQ(asked.Flags, VqBrowseChooser::kDialogFlags);
    EXPECT_EQ(asked.InitDir, propwin::LibraryFolder());  // nothing stored yet
    // One choice, one report.
    EXPECT_EQ(changes, std::vector<std::string>{file});
    EXPECT_EQ(picture->FilePath(), file);
    EXPECT_EQ(picture->TextBoxPath().Text(), file);
    ASSERT_NE(picture->Preview().Picture(), nullptr);
    EXPECT_EQ(picture->Preview().Width(), 855);
    EXPECT_EQ(picture->Preview().Height(), 1710);
    EXPECT_EQ(StoredFolder(), (folder.path() / "pictures").string());

    auto icon = Place<VqBrowseChooser>(propwin::kBrowseIcon.ProgId, "ctlIcon");
    Configure(*icon);
    ui->AnswerFileDialog(Bitmap("pictures/icon.bmp", 32, 32));
    ClickBrowse(*icon);
    EXPECT_EQ(ui->FileDialogs.at(1).InitDir, (folder.path() / "pictures").string());
    EXPECT_EQ(icon->Preview().Width(), 480);
    EXPECT_EQ(icon->Preview().Height(), 480);
}

TEST_F(ChooserTest, CancelChangesNothing) {
    const std::string first = Bitmap("first.bmp", 2, 1);
    picture->SetFilePath(first);
    const auto preview = picture->Preview().Picture();
    changes.clear();
    ui->CancelFileDialog();
    ClickBrowse(*picture);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(picture->FilePath(), first);
    EXPECT_EQ(picture->Preview().Picture(), preview);
    EXPECT_EQ(StoredFolder(), "<none>");
}

// A file chosen that is no picture changes nothing: the host keeps the old path, and hears nothing.
TEST_F(ChooserTest, AFileThatIsNoPictureShowsTheErrorAndKeepsTheOldPathAndPicture) {
    const std::string first = Bitmap("first.bmp", 2, 1);
    picture->SetFilePath(first);
    const auto preview = picture->Preview().Picture();
    changes.clear();
    const std::string text = WriteFile("notes.bmp", {'h', 'e', 'l', 'l', 'o'});
    ui->AnswerFileDialog(text);
    ui->AnswerMessageBox(forms::MsgBoxResult::OK);
    ClickBrowse(*picture);
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "The file is no picture.");
    EXPECT_EQ(ui->MessageBoxes[0].Title, "Picture");
    EXPECT_EQ(ui->MessageBoxes[0].Style, forms::msgbox::Critical);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(picture->FilePath(), first);
    EXPECT_EQ(picture->TextBoxPath().Text(), first);
    EXPECT_EQ(picture->Preview().Picture(), preview);
    EXPECT_EQ(StoredFolder(), "<none>");
}

TEST_F(ChooserTest, TheHostsFolderServesUntilTheUserHasChosenAFile) {
    const auto pictures = folder.path() / "demo pictures";
    std::filesystem::create_directories(pictures);
    const struct {
        std::string InitDir, Opens;
    } cases[] = {
        {pictures.string(), pictures.string()},
        {(folder.path() / "missing").string(), propwin::LibraryFolder()},
        {"", propwin::LibraryFolder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.InitDir);
        picture->CommDialogInitDir = c.InitDir;
        ui->CancelFileDialog();
        ClickBrowse(*picture);
        EXPECT_EQ(ui->FileDialogs.back().InitDir, c.Opens);
    }
    picture->CommDialogInitDir = pictures.string();
    ui->AnswerFileDialog(Bitmap("chosen/plan.bmp", 2, 1));
    ClickBrowse(*picture);
    ui->CancelFileDialog();
    ClickBrowse(*picture);
    EXPECT_EQ(ui->FileDialogs.back().InitDir, (folder.path() / "chosen").string());
}

TEST_F(ChooserTest, AStoredFolderThatIsGoneOpensTheDefaultFolder) {
    RegistryUtility().WriteString(registry::kHkeyLocalMachine, R"(SOFTWARE\TORVA\PropWin)", "Folders", "Picture",
                                  (folder.path() / "removed").string());
    ui->CancelFileDialog();
    ClickBrowse(*picture);
    EXPECT_EQ(ui->FileDialogs.at(0).InitDir, propwin::LibraryFolder());
}

TEST_F(ChooserTest, WithClippingTheBoxShowsTheShortFormAndTheHostHearsTheFullPath) {
    picture->SetClipFilePath(true);
    const std::string file = Bitmap("a-rather-long-folder/another-long-folder/plan.bmp", 3, 1);
    ui->AnswerFileDialog(file);
    ClickBrowse(*picture);
    const std::string shown = picture->TextBoxPath().Text();
    EXPECT_NE(shown, file);
    // The box holds 44 characters of the measuring label's font.
    EXPECT_EQ(shown, "/.../another-long-folder/plan.bmp");
    EXPECT_EQ(picture->FilePath(), file);
    EXPECT_EQ(changes, std::vector<std::string>{file});
    EXPECT_EQ(picture->Preview().Width(), 3660);
    EXPECT_EQ(picture->Preview().Height(), 1220);

    // Setting the path from the host clips the same way and reports the full path last.
    changes.clear();
    const std::string other = Bitmap("a-rather-long-folder/another-long-folder/wide.bmp", 2, 1);
    picture->SetFilePath(other);
    EXPECT_EQ(picture->TextBoxPath().Text(), "/.../another-long-folder/wide.bmp");
    EXPECT_EQ(changes.back(), other);
    EXPECT_EQ(picture->FilePath(), other);
}

TEST_F(ChooserTest, SettingThePathTakesFilesAndIgnoresWhatIsNoFile) {
    const std::string good = Bitmap("good.bmp", 1, 2);
    picture->SetFilePath(good);
    EXPECT_EQ(picture->TextBoxPath().Text(), good);
    EXPECT_EQ(changes, std::vector<std::string>{good});  // without clipping only the box reports
    ASSERT_NE(picture->Preview().Picture(), nullptr);
    EXPECT_EQ(picture->Preview().Height(), 1710);

    // A file that is no picture: the path is taken and reported, the preview stays, no message.
    changes.clear();
    const auto preview = picture->Preview().Picture();
    const std::string text = WriteFile("text.bmp", {'x'});
    picture->SetFilePath(text);
    EXPECT_EQ(picture->FilePath(), text);
    EXPECT_EQ(changes, std::vector<std::string>{text});
    EXPECT_EQ(picture->Preview().Picture(), preview);
    EXPECT_TRUE(ui->MessageBoxes.empty());

    // A FIFO and a file of a gigabyte are taken as paths but never read as pictures.
    const auto fifo = folder.path() / "fifo.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    picture->SetFilePath(fifo.string());
    EXPECT_EQ(picture->Preview().Picture(), preview);
    const auto huge = folder.path() / "huge.bmp";
    {
        std::ofstream out(huge, std::ios::binary);
        out.write("BM", 2);
    }
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
    picture->SetFilePath(huge.string());
    EXPECT_EQ(picture->FilePath(), huge.string());
    EXPECT_EQ(picture->Preview().Picture(), preview);

    // No file at the path (nothing, or a folder): the preview is cleared and nothing else moves.
    changes.clear();
    for (const auto& nothing : {(folder.path() / "missing.bmp").string(), folder.path().string()}) {
        picture->SetFilePath(nothing);
        EXPECT_EQ(picture->Preview().Picture(), nullptr);
        EXPECT_EQ(picture->FilePath(), huge.string());
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(ChooserTest, TypingIntoThePathBoxReportsEachChangeAndLoadsNothing) {
    ASSERT_TRUE(forms::user::Focus(picture->TextBoxPath()));
    forms::user::Type(*host, "/tmp");
    EXPECT_EQ(changes, (std::vector<std::string>{"/", "/t", "/tm", "/tmp"}));
    EXPECT_EQ(picture->FilePath(), "/tmp");
    EXPECT_EQ(picture->Preview().Picture(), nullptr);
}

}  // namespace
