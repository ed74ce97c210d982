// Demonstration form of the user-interface layer (tests only): the wards registry built
// on the entry-form pattern, with a lookup dialog shown through the modal runner.
#pragma once

#include <QDialog>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/EntryForm.h"

class QPushButton;

// "Selecione um Setor": the wards by name; the caller reads the chosen code.
class TConsultaSetor : public QDialog {
    Q_OBJECT
public:
    explicit TConsultaSetor(db::Database& db, QWidget* parent = nullptr);
    int A_Setor = 0;   // the chosen ward after Ok

    db::DataSet Setores;
    db::DataSource DSSetores;
    ui::DBGrid* DBGrid1;
    QPushButton* BtnOk;
    QPushButton* BtnCancelar;
};

class TCad_Setores : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TCad_Setores(db::Database& db, QWidget* parent = nullptr);

    db::DataSet Setores;
    db::DataSource DSSetores;
    db::DataSet Grupos;
    db::DataSource DSGrupos;

    ui::DBEdit* Codigo;
    ui::DBEdit* Nome;
    ui::DBCheckBox* Ativo;
    ui::DBLookupComboBox* Grupo;
    ui::DBComboBox* Tipo;
    ui::DBEdit* Cep;
    ui::DBDateEdit* Inicio;
    ui::DBEdit* Valor;
    ui::DBMemo* Obs;
    TCheckDBGrid* GridAtivos;   // the list, with the active flag as a check box
    QPushButton* Buscar;

    void include() override;
    void change() override;

private:
    void BuscarClick();
    db::Database& db_;
};
