#include "finance/ui/plan_window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/amounts.h"
#include "core/csv.h"
#include "kit/plain_text.h"
#include "kit/seams.h"
#include "kit/text.h"
#include "kit/window_place.h"

namespace numora {

namespace {

const QColor kInterestColor(0xD0, 0x60, 0x30);
const QColor kAmortisationColor(0x30, 0x70, 0xC0);
const QColor kDebtColor(0x20, 0x20, 0x20);

// An amount as the fields show it: groups of thousands, decimal comma.
QString Money(Ore x) { return FromUtf8(OreText(x, true)); }

// The size the window asks for where the screen has room.
constexpr QSize kWantedSize(640, 600);

// What a copied cell holds, kept on the cell beside what it shows: an amount as a
// spreadsheet reads it ("1234,56"), without the groups that would make it text.
constexpr int kSheetRole = Qt::UserRole;

// A row of the table: the label and four amounts, shown and as a spreadsheet cell.
QTreeWidgetItem* PlanItem(const QString& label, std::initializer_list<std::optional<Ore>> amounts) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, label);
  item->setData(0, kSheetRole, label);
  int column = 1;
  for (const std::optional<Ore>& x : amounts) {
    item->setText(column, x ? Money(*x) : QString());
    item->setData(column, kSheetRole, x ? FromUtf8(OreText(*x, false)) : QString());
    item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    ++column;
  }
  return item;
}

Ore MaxPayments(const std::vector<PlanYearSums>& years) {
  Ore most = 0;
  for (const PlanYearSums& y : years) most = std::max(most, y.payments);
  return most;
}

}  // namespace

PlanChart::PlanChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PlanDiagram"));
  setAccessibleName(QStringLiteral("Diagram över amorteringsplanen"));
  // Small enough for the window to fit a small screen; the chart takes the room there is.
  setMinimumSize(320, 110);
}

void PlanChart::SetYears(std::vector<PlanYearSums> years, Ore loan) {
  years_ = std::move(years);
  loan_ = loan;
  update();
}

// Bars on the left scale (a year's payments), the debt line on the right (the loan).
void PlanChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  const QRectF area = QRectF(rect()).adjusted(12, 28, -12, -22);
  p.setPen(Qt::black);
  // The key: a swatch before each name.
  double x = 12;
  for (const auto& [color, name] :
       {std::pair{kInterestColor, QStringLiteral("Ränta")}, std::pair{kAmortisationColor, QStringLiteral("Amortering")},
        std::pair{kDebtColor, QStringLiteral("Skuld vid årets slut (linjen)")}}) {
    p.fillRect(QRectF(x, 7, 10, 10), color);
    p.drawText(QPointF(x + 14, 16), name);
    x += 14 + p.fontMetrics().horizontalAdvance(name) + 18;
  }
  p.drawLine(area.bottomLeft(), area.bottomRight());
  if (years_.empty() || loan_ <= 0) return;
  const Ore most = MaxPayments(years_);
  const double slot = area.width() / static_cast<double>(years_.size());
  QPainterPath debt;
  debt.moveTo(area.left(), area.top());
  for (std::size_t i = 0; i < years_.size(); ++i) {
    const PlanYearSums& y = years_[i];
    const double x = area.left() + slot * static_cast<double>(i);
    const double scale = most > 0 ? area.height() / static_cast<double>(most) : 0;
    const double interest = static_cast<double>(std::max<Ore>(y.interest, 0)) * scale;
    const double amortisation = static_cast<double>(std::max<Ore>(y.amortisation, 0)) * scale;
    const double width = std::max(1.0, slot * 0.7);
    p.fillRect(QRectF(x + slot * 0.15, area.bottom() - amortisation, width, amortisation), kAmortisationColor);
    p.fillRect(QRectF(x + slot * 0.15, area.bottom() - amortisation - interest, width, interest), kInterestColor);
    const double share = static_cast<double>(y.debtAtEnd) / static_cast<double>(loan_);
    debt.lineTo(x + slot, area.bottom() - std::clamp(share, 0.0, 1.0) * area.height());
  }
  p.setPen(QPen(kDebtColor, 2));
  p.drawPath(debt);
  p.setPen(Qt::black);
  p.drawText(QPointF(area.left(), area.bottom() + 16), QStringLiteral("År 1"));
  const QString last = QStringLiteral("År %1").arg(years_.back().year);
  p.drawText(QPointF(area.right() - p.fontMetrics().horizontalAdvance(last), area.bottom() + 16), last);
}

PlanWindow::PlanWindow(Clipboard* clipboard, QWidget* parent) : QWidget(parent, Qt::Window), clipboard_(clipboard) {
  setObjectName(QStringLiteral("PlanFonster"));
  setWindowTitle(QStringLiteral("Amorteringsplan"));
  auto* layout = new QVBoxLayout(this);
  BuildChoice(layout);
  summary_ = ShowsPlainText(new QLabel(this));
  summary_->setObjectName(QStringLiteral("lblPlanSammanfattning"));
  summary_->setWordWrap(true);
  chart_ = new PlanChart(this);
  layout->addWidget(summary_);
  layout->addWidget(chart_, 2);
  BuildTable();
  layout->addWidget(table_, 3);
  exactNote_ = ShowsPlainText(new QLabel(
      QStringLiteral("Raderna räknas utan avrundning, som i utskriften, och visas i hela ören: därför kan en summa "
                     "skilja sig med ett öre från raderna lagda ihop."),
      this));
  exactNote_->setObjectName(QStringLiteral("lblPlanExakt"));
  exactNote_->setWordWrap(true);
  layout->addWidget(exactNote_);
  BuildFoot(layout);
  ShowKindNote();
  resize(kWantedSize);

  auto addKey = [this](const QKeySequence& key, auto slot) {
    auto* action = new QAction(this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
  };
  addKey(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { emit printRequested(); });
  addKey(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { emit exportRequested(); });
}

// The keys are on the buttons, so that a user who does not know them finds them; the
// status line under them says what an export or a printout did, in this window and not
// behind it.
void PlanWindow::BuildFoot(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  auto button = [this, row](const char* caption, const char* name, auto clicked) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);  // Enter in the table opens a year, it does not print
    connect(b, &QPushButton::clicked, this, clicked);
    row->addWidget(b);
    return b;
  };
  button("Skriv ut (Ctrl+P)", "btnPlanSkrivUt", [this] { emit printRequested(); });
  button("Exportera (Ctrl+E)", "btnPlanExportera", [this] { emit exportRequested(); });
  row->addStretch();
  button("Stäng (Esc)", "btnPlanStang", [this] { close(); });
  layout->addLayout(row);
  status_ = ShowsPlainText(new QLabel(this));
  status_->setObjectName(QStringLiteral("lblPlanStatus"));
  status_->setWordWrap(true);
  layout->addWidget(status_);
}

// The table has the focus as the window opens: the arrows go through the plan at once,
// and Alt+P reaches the choice above it.
void PlanWindow::Open(const QWidget* over) {
  if (!isVisible()) {
    PlaceOnScreen(this, over, kWantedSize);
    table_->setFocus();
  }
  show();
  raise();
  activateWindow();
}

void PlanWindow::ShowStatus(const QString& text) { status_->setText(text); }

// Esc reaches the window once the table has not used it (as it does while editing).
void PlanWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The choice comes first in the window, so Tab from the table reaches it and the arrow
// keys change it.
void PlanWindow::BuildChoice(QVBoxLayout* layout) {
  choice_ = new QComboBox(this);
  choice_->setObjectName(QStringLiteral("PlanVal"));
  choice_->addItem(FromUtf8(kRoundedPlanName), static_cast<int>(PlanKind::Rounded));
  choice_->addItem(FromUtf8(kExactPlanName), static_cast<int>(PlanKind::Exact));
  auto* caption = ShowsPlainText(new QLabel(QStringLiteral("&Plan:"), this));
  caption->setObjectName(QStringLiteral("lblPlanVal"));
  caption->setBuddy(choice_);
  auto* row = new QHBoxLayout;
  row->addWidget(caption);
  row->addWidget(choice_);
  row->addStretch();
  layout->addLayout(row);
  connect(choice_, &QComboBox::currentIndexChanged, this, [this] {
    ShowKindNote();
    emit kindChosen(Kind());
  });
}

PlanKind PlanWindow::Kind() const { return static_cast<PlanKind>(choice_->currentData().toInt()); }

void PlanWindow::SetKind(PlanKind kind) {
  const QSignalBlocker quiet(choice_);
  choice_->setCurrentIndex(choice_->findData(static_cast<int>(kind)));
  ShowKindNote();
}

void PlanWindow::ShowKindNote() {
  if (exactNote_) exactNote_->setVisible(Kind() == PlanKind::Exact);
}

void PlanWindow::BuildTable() {
  table_ = new QTreeWidget(this);
  table_->setObjectName(QStringLiteral("PlanTabell"));
  table_->setAccessibleName(QStringLiteral("Amorteringsplanen år för år"));
  table_->setHeaderLabels({QStringLiteral("År"), QStringLiteral("Ränta"), QStringLiteral("Amortering"),
                           QStringLiteral("Betalningar"), QStringLiteral("Skuld vid årets slut")});
  table_->setUniformRowHeights(true);
  // Rows are selected whole, Shift and the arrows or the mouse taking more, for Ctrl+C.
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->installEventFilter(this);
  table_->setAlternatingRowColors(true);
  table_->header()->setStretchLastSection(false);
  table_->header()->setSectionResizeMode(QHeaderView::Stretch);
  table_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  for (int column = 1; column < 5; ++column) table_->headerItem()->setTextAlignment(column, Qt::AlignRight);
}

void PlanWindow::ShowPlan(const std::optional<PlanTable>& plan) {
  table_->clear();
  years_.clear();
  if (!plan) {
    summary_->setText(
        QStringLiteral("Planen visas när lånebelopp, ränta, löptid och antal betalningar per år "
                       "finns på sidan Annuitet."));
    chart_->SetYears({}, 0);
    chart_->setAccessibleDescription(summary_->text());
    return;
  }
  years_ = plan->yearSums;
  FillTable(*plan);
  chart_->SetYears(years_, plan->loan);
  DescribeChart(*plan);
  if (table_->topLevelItemCount() > 0 && !table_->currentItem()) table_->setCurrentItem(table_->topLevelItem(0));
}

// The years, each opening to its payments, and last the totals, which are the sums of the
// years as each year's sums are the sums of its payments.
void PlanWindow::FillTable(const PlanTable& plan) {
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(years_.size()) + 1);
  for (const PlanYearSums& y : years_) {
    QTreeWidgetItem* row = PlanItem(QString::number(y.year), {y.interest, y.amortisation, y.payments, y.debtAtEnd});
    for (std::size_t i = y.firstRow; i < y.firstRow + y.rowCount; ++i) {
      const PlanRow& p = plan.rows[i];
      row->addChild(PlanItem(QStringLiteral("Betalning %1").arg(p.number), {p.interest, p.amortisation, p.payment, p.debt}));
    }
    rows.append(row);
  }
  QTreeWidgetItem* totals =
      PlanItem(QStringLiteral("Summa"), {plan.interest, plan.amortisation, plan.payments, std::nullopt});
  rows.append(totals);
  table_->addTopLevelItems(rows);
  QFont bold = totals->font(0);
  bold.setBold(true);
  for (int column = 0; column < 5; ++column) totals->setFont(column, bold);
}

// Ctrl+C in the table is the window's: the rows selected, not the one cell the view would
// copy.
bool PlanWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    event->accept();
    if (event->type() == QEvent::KeyPress) CopySelectedRows();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

QString PlanWindow::SelectedRowsText() const {
  std::vector<CsvRow> rows;
  for (QTreeWidgetItemIterator it(table_, QTreeWidgetItemIterator::Selected); *it; ++it) {
    // A payment of a closed year stays selected out of sight; it is not copied unseen.
    if ((*it)->parent() && !(*it)->parent()->isExpanded()) continue;
    CsvRow row;
    for (int column = 0; column < table_->columnCount(); ++column)
      row.push_back(ToUtf8((*it)->data(column, kSheetRole).toString()));
    rows.push_back(std::move(row));
  }
  return FromUtf8(TabSeparatedText(rows));
}

void PlanWindow::CopySelectedRows() {
  const QString text = SelectedRowsText();
  if (text.isEmpty() || !clipboard_) return;
  clipboard_->SetText(text);
  const auto count = text.count(u'\n');
  ShowStatus(count == 1 ? QStringLiteral("1 rad kopierad: klistra in den i ett kalkylblad.")
                        : QStringLiteral("%1 rader kopierade: klistra in dem i ett kalkylblad.").arg(count));
}

// What the chart shows, in words: for a screen reader, and above the chart for everyone.
void PlanWindow::DescribeChart(const PlanTable& plan) {
  const QString text =
      QStringLiteral(
          "Lånet %1 kr betalas av på %2 år med %3 betalningar om %4 kr. Räntan blir sammanlagt %5 kr. "
          "Staplarna visar varje års ränta och amortering, linjen skulden vid årets slut; tabellen har "
          "alla tal.")
          .arg(Money(plan.loan))
          .arg(years_.size())
          .arg(plan.rows.size())
          .arg(Money(plan.payment), Money(plan.interest));
  summary_->setText(text);
  chart_->setAccessibleDescription(text);
}

}  // namespace numora
