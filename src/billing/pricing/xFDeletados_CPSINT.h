// "Tela Deletados da Conta": what was deleted from an inpatient account (treatment periods,
// procedure and fee items, material and medicine items) with who deleted it and when. A
// user with the right brings rows back: the database restores a row into its account when
// it leaves the record of deletions. Made once by the attendance record and reused.
#pragma once

#include <QDialog>
#include <QList>
#include <QVariant>

class TDados;
class QPushButton;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TFDeletados_CPSINT : public QDialog {
    Q_OBJECT
public:
    TFDeletados_CPSINT(TDados& dados, QWidget* dono);

    db::DataSet *delTratamento, *DelHonTaxas, *delmatmed, *HonSemTratamento, *DelMatmedSemTrat;
    ui::DBGrid *DBGrid1, *DBGrid2, *DBGrid3, *DBGrid4, *DBGrid5;
    QPushButton* BitBtn1;   // "Recuperar Tratamento"
    QPushButton* BitBtn4;   // "Recuperar Hon/Taxas"
    QPushButton* BitBtn5;   // "Recuperar MatMeds"

    // Reopens the lists for the attendance the record shows; the buttons follow the right.
    void FormActivate();
    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn5Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataSet* lista(const char* nome, const QStringList& linhas);
    ui::DBGrid* grade(db::DataSet* ds, const char* nome, const QList<QPair<const char*, const char*>>& colunas);
    // The keys of the rows selected in the grid (the current row when none is).
    static QList<QVariant> chavesSelecionadas(ui::DBGrid& grade, const QString& chave);
    void recupera(ui::DBGrid& grade, const QString& tabela, const QString& chave);

    TDados& dados_;
};
