#pragma once
// "Hämta kurser från Riksbanken": a panel over the register editor that fetches the bank's
// latest rates (through the RateFetcher seam), says so while it waits, and then lists what
// would change, slot by slot. Space leaves a row out or takes it again; Enter takes the
// rows marked (a rate more than ten times from the slot's only after its own question),
// Esc leaves everything as it was, also while waiting.
// A failure is one message; nothing is changed then.
//
// The panel never changes the register itself: it hands the plan to the editor, which
// saves it as "Spara" saves.
#include <QFrame>
#include <functional>

#include "currency/rates_plan.h"
#include "kit/page_host.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace numora {

struct FetchResult;

class RatesPanel : public QFrame {
  Q_OBJECT
 public:
  RatesPanel(PageHost& host, QWidget* parent);
  ~RatesPanel() override;  // a fetch under way is cancelled: its answer has nowhere to go

  // Fetches and plans for the slots of `table`, which must outlive the fetch (the
  // editor's working copy).
  void Start(const CurrencyRegister& table);
  // Cancels a fetch under way and hides the panel, without a word.
  void Stop();
  bool Fetching() const { return state_ == State::Fetching; }

  std::function<void(const RatesPlan&)> onTake;  // Enter on the list of changes
  std::function<void()> onLeave;                 // Esc, or a failure once its message is shown

 private:
  enum class State { Idle, Fetching, Showing };
  void Fetched(const FetchResult& result);
  void Fail(const std::string& message);
  void ShowPlan();
  void ShowMarks();
  void MarkClicked(QTreeWidgetItem* item, int column);
  bool ListKey(QKeyEvent* event);
  void Take();
  void Leave();
  std::filesystem::path SettingsFile() const;

  PageHost& host_;
  QLabel* lblRiksbanken_ = nullptr;
  QTreeWidget* lstKursandringar_ = nullptr;
  QLabel* lblRiksbankenHjalp_ = nullptr;
  const CurrencyRegister* slots_ = nullptr;
  RatesPlan plan_;
  State state_ = State::Idle;
  RateFetcher* fetcher_ = nullptr;  // the fetcher of the fetch under way
};

}  // namespace numora
