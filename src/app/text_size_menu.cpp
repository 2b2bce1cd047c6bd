#include "app/text_size_menu.h"

#include <QAction>
#include <QMenu>
#include <iterator>
#include <vector>

#include "app/calc_form.h"
#include "platform/path_text.h"
#include "core/settings_file.h"
#include "kit/menu_choice.h"
#include "kit/text.h"

namespace numora {

namespace {

// Each size has an access letter of its own: three of them begin with 1.
const char* const kCaptions[] = {"&100 %", "12&5 %", "15&0 %", "&200 %"};
static_assert(std::size(kCaptions) == kTextSizes.size());

std::filesystem::path SettingsFileOf(TCalcForm& form) { return form.Shell().StartDir / kSettingsFileName; }

int KeptTextSize(const std::filesystem::path& file) { return TextSizeOf(ReadKeptSetting(file, kTextSizeSetting)); }

QString PercentText(int percent) { return QString::number(percent) + QStringLiteral("\u00A0%"); }

QString SaidOfChoice(int percent) {
  const TextSizeAtStart& running = RunningTextSize();
  if (running.usersOwnScale)
    return QStringLiteral(
               "Textstorleken %1 är sparad, men QT_SCALE_FACTOR i miljön bestämmer storleken så länge den "
               "är satt.")
        .arg(PercentText(percent));
  if (percent == running.percent) return QStringLiteral("Textstorleken %1 gäller redan.").arg(PercentText(percent));
  return QStringLiteral("Textstorleken %1 gäller från nästa start.").arg(PercentText(percent));
}

void ChooseTextSize(TCalcForm& form, int percent) {
  const std::filesystem::path file = SettingsFileOf(form);
  const Outcome kept = KeepSetting(file, kTextSizeSetting, TextSizeValue(percent));
  if (!kept.ok()) {
    form.GetSeams().dialogs->Message(
        QStringLiteral("Textstorleken kan inte sparas till nästa gång i %1: %2")
            .arg(QString::fromStdString(Utf8Path(file)), FromUtf8(kept.failure().message)));
    return;
  }
  form.Page(form.Shell().CurrentPage).ShowStatus(SaidOfChoice(percent));
}

void TickSize(const std::vector<QAction*>& items, int percent) {
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->setChecked(kTextSizes[i] == percent);
}

}  // namespace

TextSizeAtStart& RunningTextSize() {
  static TextSizeAtStart running;
  return running;
}

TextSizeAtStart ApplyKeptTextSize(const std::filesystem::path& dataDir) {
  TextSizeAtStart found;
  found.percent = KeptTextSize(dataDir / kSettingsFileName);
  found.usersOwnScale = !qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR");
  if (!found.usersOwnScale && found.percent != kDefaultTextSize)
    qputenv("QT_SCALE_FACTOR", QByteArray::fromStdString(ScaleFactorOf(found.percent)));
  RunningTextSize() = found;
  return found;
}

void LeaveScaleFactorToThisProgram() {
  if (!RunningTextSize().usersOwnScale) qunsetenv("QT_SCALE_FACTOR");
}

QMenu* AddTextSizeMenu(QMenu& arkiv, TCalcForm& form) {
  arkiv.addSeparator();
  QMenu* sizes = arkiv.addMenu(QStringLiteral("&Textstorlek"));
  sizes->setObjectName(QStringLiteral("mnuTextstorlek"));
  std::vector<QAction*> items;
  for (std::size_t i = 0; i < kTextSizes.size(); ++i) {
    QAction* item = sizes->addAction(QString::fromUtf8(kCaptions[i]).replace(u' ', u'\u00A0'));
    item->setObjectName(QStringLiteral("mnuTextstorlek%1").arg(kTextSizes[i]));
    items.push_back(item);
  }
  MakeExclusiveChoice(sizes, items,
                      [&form](int index) { ChooseTextSize(form, kTextSizes[static_cast<std::size_t>(index)]); });
  TickSize(items, RunningTextSize().percent);
  // The file may have been changed since the start (by another window of the program): the
  // tick is what it keeps when the menu opens.
  QObject::connect(sizes, &QMenu::aboutToShow, sizes,
                   [&form, items] { TickSize(items, KeptTextSize(SettingsFileOf(form))); });
  return sizes;
}

}  // namespace numora
