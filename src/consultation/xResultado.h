// "Resultado de Exames": the free-text exam results of one patient, newest first, with
// their author and last change, kept by the professionals from the desk.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class DBMemo;
class DBText;
}  // namespace ui

class TxResultados : public QDialog {
    Q_OBJECT
public:
    explicit TxResultados(TDados& dados, QWidget* parent = nullptr);

    int codigopac = 0;   // the patient, set by the caller

    db::DataSet* Result;
    db::DataSource* datasource;
    ui::DBGrid* DBGrid1;
    ui::DBText *w_Data, *w_Resp, *w_RespAlteracao, *w_Data2;
    ui::DBEdit* w_Titulo;
    ui::DBMemo* w_Resultado;
    QPushButton *Button1, *Button2, *Button3, *Button4;   // first, previous, next, last
    QPushButton *Incluir, *Alterar, *Excluir, *Confirmar, *NaoConfirmar, *Imprimir;
    QLabel* Estado;

    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void IncluirClick();
    void ExcluirClick();
    void ConfirmarClick();
    void NaoConfirmarClick();
    void datasourceStateChange();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ResultAfterInsert(db::DataSet& ds);
    void ResultBeforePost(db::DataSet& ds);
    void ResultAfterPost(db::DataSet& ds);
    bool direito(const char* coluna) const;
    TDados& dados_;
    bool podeIncluir_ = false, podeAlterar_ = false, podeExcluir_ = false;
};
