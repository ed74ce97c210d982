// "Escolha da Empresa ": the company a request's guides show as requester, picked from
// the registered requesting establishments.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TEmpresaSolicitante : public QDialog {
    Q_OBJECT
public:
    explicit TEmpresaSolicitante(TDados& dados, QWidget* parent = nullptr);

    // The one picker of the run, made on first use; it keeps the last pick.
    static TEmpresaSolicitante& Instancia(TDados& dados);

    // The company picked last; a cancelled pick leaves them as they were.
    QString Nome;
    QString CNPJ;

    // Shown modally from the start of the list; 1 when a company was picked.
    int Mostra();
    void FormActivate();
    void w_BuscaChange();
    void BitBtn1Click();

    db::DataSet* EstabSaude;
    QLineEdit* w_Busca;
    ui::DBGrid* DBGrid1;
    QPushButton *BitBtn1, *BitBtn2;

private:
    void abreDesde(const QString& nome);

    db::DataSource* xEstabSaude;
};
