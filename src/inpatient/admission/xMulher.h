// "Dados Complementares de Internação Obstétrica": the obstetric columns of the shared
// attendance (types, deaths, birth counts) and the children born during the stay.
#pragma once

#include <QDialog>
#include <memory>

class QPushButton;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class DBRadioGroup;
}  // namespace ui

class TInfoInternaMulher : public QDialog {
    Q_OBJECT
public:
    explicit TInfoInternaMulher(QWidget* parent = nullptr);
    ~TInfoInternaMulher() override;

    ui::DBRadioGroup *w_TipoInternacao, *w_ObitoMulher;
    ui::DBEdit *w_ObitoPrecoce, *w_ObitoTardio, *w_NascVivos, *w_QuantVivos, *w_QuantMortos, *w_QuantPrematuros;
    ui::DBGrid* DBGrid1;   // "Filhos"
    QPushButton *BotaoConcluir, *BotaoAuditoria;

    // The children of the shared attendance (FILHOS by CODIGOPAC = the attendance).
    std::unique_ptr<db::DataSet> Filhos;
    std::unique_ptr<db::DataSource> xFilhos;

    // Reopens the children of the current attendance.
    void AbreFilhos();
    // "Concluir Informação": the attendance posted when it is being edited, then closed.
    void ConcluirClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void depoisDeGravar();
};

// The attendance record's "Informações s/ Internação Obstétrica": the dialog (made once
// and kept) shown modally on the shared attendance as it stands.
void MostraInfoInternaMulher();
TInfoInternaMulher& InfoInternaMulher();
