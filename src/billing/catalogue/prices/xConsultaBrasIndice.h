// "Consulta ao BrasIndice": the drug price guide (BRASINDICE), read only, filtered by
// three search edits. The search waits for a pause in typing: a timer counts ticks after
// each change and searches after more than 10 ticks, never on every keystroke.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QMdiArea;
class QTimer;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
}

class TConsultaBrasIndice : public QWidget {
    Q_OBJECT
public:
    explicit TConsultaBrasIndice(QWidget* parent = nullptr);
    ~TConsultaBrasIndice() override;

    // The window of the run in `area`: created on first use, else maximised and activated.
    static TConsultaBrasIndice& Abre(QMdiArea& area);

    QWidget* Panel1 = nullptr;                 // the top panel with the search edits
    QLineEdit* w_Nome = nullptr;               // "Item"
    QLineEdit* Edit1 = nullptr;                // "Apresentação"
    QLineEdit* Edit2 = nullptr;                // "TUSS/TISS"
    QTimer* Timer1 = nullptr;                  // 100 ms
    db::DataSet* BrasIndice = nullptr;
    db::DataSource* xBrasIndice = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    int w_Tempo = 0;        // ticks since the last change
    bool w_Stado = false;   // a search is pending

    void FormActivate();
    void FormCloseQuery();
    // Any change of a search edit.
    void EditChange();
    void Timer1Timer();
    // How many times the list was read (tests count the searches).
    int Pesquisas() const { return pesquisas_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void reabre(const QString& filtro, const QVariantMap& valores);
    int pesquisas_ = 0;
};

extern TConsultaBrasIndice* ConsultaBrasIndice;
