// The frame "Forma de Pagamento" of the attendance record's "Financeiro" tab: the
// instalments (CPR2 of the financial database) of one receivable, edited in a grid.
#pragma once

#include <QFrame>

class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TFrCPR : public QFrame {
    Q_OBJECT
public:
    explicit TFrCPR(TDados& dados, QWidget* parent = nullptr);

    // Closes the instalments, aims them at the receivable `cpr` and opens them again.
    void LoadCPR(int cpr);

    db::DataSet* CPR2 = nullptr;
    db::DataSource* xCPR2 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    // The payment forms of the grid's pick list, stored as shown.
    static QStringList FormasPagamento();

private:
    void CPR2AfterInsert(db::DataSet& ds);
    void CPR2AfterEdit(db::DataSet& ds);
    void CPR2BeforePost(db::DataSet& ds);

    TDados& dados_;
    int cpr_ = 0;
};
