#pragma once
// Where the user saves and opens tape files: the desktop's file dialogs (the FileDialogs
// seam), started where a tape file was last saved or opened. That folder is kept between
// runs in the settings file; the first time the dialogs start in the documents folder.
#include <filesystem>

namespace numora {

class PageHost;

class TapeFileChooser {
 public:
  explicit TapeFileChooser(PageHost& host) : host_(host) {}

  // Empty when the user cancels. A name without an extension gets ".remsa".
  std::filesystem::path ChooseFileToSave() const;
  std::filesystem::path ChooseFileToOpen() const;
  // The folder of a tape file just saved or opened, for the next dialog.
  void Remember(const std::filesystem::path& file);

 private:
  std::filesystem::path Folder() const;
  std::filesystem::path ProposedFile() const;

  PageHost& host_;
  std::filesystem::path lastFolder_;  // where a tape file was last saved or opened
};

}  // namespace numora
