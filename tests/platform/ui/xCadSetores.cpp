/*
 * Puts up two windows over the SETORES table: an entry form that edits records and a picker dialog
 * that returns one code. Each window opens its own data set on the database it is given, and its
 * grids and edits reach the records through a data source, so the controls of one window follow
 * the same current record. The search button runs the picker and moves the form to the code chosen
 * there. Queries and field settings come first, controls are bound next, and the sets are opened
 * at the end of each constructor.
 */
#include "xCadSetores.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

TConsultaSetor::TConsultaSetor(db::Database& db, QWidget* parent)
    : QDialog(parent), Setores(&db), DSSetores(&Setores)
{
    setWindowTitle("Selecione um Setor");
    Setores.sql() = "SELECT CODIGO, NOME FROM SETORES ORDER BY NOME";
    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new ui::DBGrid(&DSSetores, this);
    DBGrid1->setRowSelect(true);
    layout->addWidget(DBGrid1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk = new QPushButton("Ok", this));
    buttons->addWidget(BtnCancelar = new QPushButton("Cancelar", this));
    layout->addLayout(buttons);
    ui::connect(BtnOk, &QPushButton::clicked, this, [this] {
        // With no rows there is no current record to take a code from, so the click does nothing
        // and the dialog stays open.
        if (Setores.isEmpty())
            return;
        // Stored before accept(), because the caller reads A_Setor once the dialog has closed;
        // after a cancel it keeps its 0.
        A_Setor = Setores.field("CODIGO").asInteger();
        accept();
    });
    ui::connect(BtnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    Setores.open();
}

TCad_Setores::TCad_Setores(db::Database& db, QWidget* parent)
    : ui::EntryForm(parent), Setores(&db), DSSetores(&Setores), Grupos(&db), DSGrupos(&Grupos), db_(db)
{
    setWindowTitle("Cadastro de Setores");
    Setores.sql() = "SELECT CODIGO, NOME, ATIVO, GRUPO, TIPO, CEP, INICIO, VALOR, OBS FROM SETORES ORDER BY CODIGO";
    Setores.setUpdateTable("SETORES", "CODIGO");
    Setores.setGeneratorField("CODIGO", "GEN_SETORES");
    Setores.addField("CODIGO", db::FieldType::Integer).displayLabel = "Código";
    auto& nome = Setores.addField("NOME", db::FieldType::String, 40);
    nome.displayLabel = "Nome";
    nome.required = true;
    // Nine characters hold the longest form of the mask: five digits, the hyphen and three more.
    Setores.addField("CEP", db::FieldType::String, 9).editMask = "00000\\-999;0;_";
    Setores.addField("VALOR", db::FieldType::Bcd).displayFormat = "#,##0.00";
    Setores.onNewRecord = [](db::DataSet& ds) { ds.field("ATIVO").setAsString("S"); };
    Grupos.sql() = "SELECT GRUPO, DESCRICAO FROM GRUPOS ORDER BY DESCRICAO";

    setDataSource(&DSSetores);
    setKeyFields("CODIGO");

    // The list: code, name and the active flag as a check box.
    Grid->hide();
    GridAtivos = new TCheckDBGrid(TabLista);
    TabLista->layout()->addWidget(GridAtivos);
    GridAtivos->addColumn("CODIGO", "Código", 60).readOnly = true;
    GridAtivos->addColumn("NOME", "Nome", 240);
    GridAtivos->addColumn("ATIVO", "Ativo", 50).setCheck(true);
    GridAtivos->setDataSource(&DSSetores);

    auto* form = new QFormLayout(TabCadastro);
    form->addRow("Código", Codigo = new ui::DBEdit(&DSSetores, "CODIGO"));
    // New codes come from the generator set above, so the field is shown but not typed.
    Codigo->setDataReadOnly(true);
    form->addRow("Nome", Nome = new ui::DBEdit(&DSSetores, "NOME"));
    form->addRow("", Ativo = new ui::DBCheckBox("Ativo", &DSSetores, "ATIVO"));
    Grupo = new ui::DBLookupComboBox;
    // The list shows DESCRICAO and hands over GRUPO, which the next call ties to the GRUPO column
    // of the ward.
    Grupo->setList(&DSGrupos, "GRUPO", "DESCRICAO");
    Grupo->bind(&DSSetores, "GRUPO");
    form->addRow("Grupo", Grupo);
    Tipo = new ui::DBComboBox(&DSSetores, "TIPO");
    Tipo->setItems({"AMB", "INT", "EME"});
    form->addRow("Tipo", Tipo);
    form->addRow("CEP", Cep = new ui::DBEdit(&DSSetores, "CEP"));
    form->addRow("Início", Inicio = new ui::DBDateEdit(&DSSetores, "INICIO"));
    form->addRow("Valor", Valor = new ui::DBEdit(&DSSetores, "VALOR"));
    form->addRow("Obs.", Obs = new ui::DBMemo(&DSSetores, "OBS"));

    Buscar = new QPushButton("Buscar", this);
    buttonBar()->insertWidget(1, Buscar);
    ui::connect(Buscar, &QPushButton::clicked, this, &TCad_Setores::BuscarClick);

    // Opened ahead of the wards, so that the lookup list already has its rows when the first ward
    // is shown.
    Grupos.open();
    Setores.open();
}

void TCad_Setores::include()
{
    ui::EntryForm::include();
    // The focus moves after the base step, so it ends in the name, the first field that can be
    // typed.
    Nome->setFocus();
}

void TCad_Setores::change()
{
    ui::EntryForm::change();
    Nome->setFocus();
}

void TCad_Setores::BuscarClick()
{
    // The dialog browses its own data set, so the form stays on its record until Ok; a cancel
    // moves nothing. It lives on this stack frame, which keeps the chosen code readable after exec
    // returns.
    TConsultaSetor consulta(db_, this);
    if (ui::Modal::exec(consulta) == QDialog::Accepted)
        Setores.locate("CODIGO", consulta.A_Setor);
}
