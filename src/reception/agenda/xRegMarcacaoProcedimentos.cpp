// The window of the procedures booked with an appointment: its list, buttons, keys and
// the procedure picker. The code's checks are in xRegMarcacaoProcedimentosValida.cpp.
#include "reception/agenda/xRegMarcacaoProcedimentos.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/agenda/xAgendaComum.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Modal.h"

namespace {

// The spelling is the column's own name in MARCACAO_PROC and is repeated in the SQL below, so it
// cannot be corrected here alone.
const QString kCampoProcedimento = QStringLiteral("PROCEDIEMNTO");
const QString kChaveProc = QStringLiteral("ID_MARCACAOPROC");

// The grid's keys go to the window first: F1 and letters open the picker.
class GradeProcedimentos : public ui::DBGrid {
public:
    GradeProcedimentos(db::DataSource* fonte, TRegMarcacaoProcedimentos& janela, QWidget* parent)
        : ui::DBGrid(fonte, parent), janela_(janela)
    {
    }

protected:
    // The window gets the key first, and the grid's own handling runs only when the window did not
    // take it. Otherwise a letter would open the picker and also reach the cell.
    void keyDown(QKeyEvent* event) override
    {
        if (!janela_.DBGrid1KeyDown(event))
            ui::DBGrid::keyDown(event);
    }

private:
    TRegMarcacaoProcedimentos& janela_;
};

bool procEditando(const db::DataSet& d)
{
    // Both states hold a row that is not yet posted, whether it is new or changed.
    return d.state() == db::State::Edit || d.state() == db::State::Insert;
}

}  // namespace

TRegMarcacaoProcedimentos::TRegMarcacaoProcedimentos(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("RegMarcacaoProcedimentos"));
    setWindowTitle(QStringLiteral("Procedimentos da Marcação"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    const TDados::Conexoes& c = dados.conexoes();
    MarcacaoProc = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    MarcacaoProc->setObjectName(QStringLiteral("MarcacaoProc"));
    // The catalogue row may be gone: the outer join keeps the booked row in the list.
    MarcacaoProc->sql().setLines({QStringLiteral("SELECT P.*, S.A_NOME FROM MARCACAO_PROC P"),
                                  QStringLiteral("LEFT JOIN SERVICOS S ON (S.CODIGOSERV = P.ID_SERVICO)"),
                                  QStringLiteral("WHERE P.ID_MARCACAO = :NUMERO"),
                                  QStringLiteral("ORDER BY P.ID_MARCACAOPROC")});
    // A_NOME is left out of the insert and the update because it belongs to SERVICOS and reaches
    // the list only through the join.
    MarcacaoProc->insertSql().setText(QStringLiteral(
        "INSERT INTO MARCACAO_PROC (ID_MARCACAOPROC, ID_MARCACAO, ID_SERVICO, PROCEDIEMNTO, QTDE) "
        "VALUES (:ID_MARCACAOPROC, :ID_MARCACAO, :ID_SERVICO, :PROCEDIEMNTO, :QTDE)"));
    // The row is found by its :OLD_ key, the value before the edit, as in the delete below.
    MarcacaoProc->modifySql().setText(QStringLiteral(
        "UPDATE MARCACAO_PROC SET ID_MARCACAO = :ID_MARCACAO, ID_SERVICO = :ID_SERVICO, PROCEDIEMNTO = :PROCEDIEMNTO, "
        "QTDE = :QTDE WHERE ID_MARCACAOPROC = :OLD_ID_MARCACAOPROC"));
    MarcacaoProc->deleteSql().setText(QStringLiteral("DELETE FROM MARCACAO_PROC WHERE ID_MARCACAOPROC = :OLD_ID_MARCACAOPROC"));
    // Repeats the join of the list for a single row, so that a refreshed row keeps its procedure
    // name.
    MarcacaoProc->refreshSql().setText(QStringLiteral(
        "SELECT P.*, S.A_NOME FROM MARCACAO_PROC P LEFT JOIN SERVICOS S ON (S.CODIGOSERV = P.ID_SERVICO) "
        "WHERE P.ID_MARCACAOPROC = :ID_MARCACAOPROC"));
    MarcacaoProc->setGeneratorField(kChaveProc, QStringLiteral("GEN_MARCACAO_PROC_ID"));
    using db::FieldType;
    MarcacaoProc->addField(kChaveProc, FieldType::Integer);
    MarcacaoProc->addField(QStringLiteral("ID_MARCACAO"), FieldType::Integer).required = true;
    db::Field& servico = MarcacaoProc->addField(QStringLiteral("ID_SERVICO"), FieldType::Integer);
    servico.required = true;
    db::Field& codigo = MarcacaoProc->addField(kCampoProcedimento, FieldType::String, 10);
    codigo.required = true;
    codigo.displayLabel = QStringLiteral("Cód. Procedimento");
    // Ten digits stored; the dots and the dash are only shown.
    codigo.editMask = QStringLiteral("99.99.99.990-0;0;_");
    // The same handler serves codes typed in the grid and codes set by the picker, so neither way
    // skips the checks.
    codigo.onValidate = [this](db::Field& f) { MarcacaoProcPROCEDIEMNTOValidate(f); };
    MarcacaoProc->addField(QStringLiteral("QTDE"), FieldType::SmallInt).displayLabel = QStringLiteral("Quantidade");
    MarcacaoProc->addField(QStringLiteral("A_NOME"), FieldType::String, 200).displayLabel = QStringLiteral("Procedimento");
    MarcacaoProc->afterInsert = [this](db::DataSet&) { MarcacaoProcAfterInsert(); };
    MarcacaoProc->afterPost = [this](db::DataSet&) { MarcacaoProcAfterPost(); };
    // A delete needs the same commit and reopening as a post, so it shares the handler.
    MarcacaoProc->afterDelete = [this](db::DataSet&) { MarcacaoProcAfterPost(); };
    DSMarcacaoProc = std::make_unique<db::DataSource>(MarcacaoProc.get());

    auto* raiz = new QVBoxLayout(this);
    DBGrid1 = new GradeProcedimentos(DSMarcacaoProc.get(), *this, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(kCampoProcedimento, QStringLiteral("Cód. Procedimento")).ellipsis = true;
    ui::GridColumn& nome = DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Procedimento"), 400);
    nome.ellipsis = true;
    // The name follows from the code and is written by the validation, so the user cannot type
    // over it.
    nome.readOnly = true;
    DBGrid1->addColumn(QStringLiteral("QTDE"), QStringLiteral("Quantidade"));
    DBGrid1->onEllipsis = [this](ui::DBGrid&, const QString&) { DBGrid1EditButtonClick(); };
    raiz->addWidget(DBGrid1);
    auto* botoes = new QHBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("Incluir"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(QStringLiteral("Excluir"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3 = new QPushButton(QStringLiteral("Fechar"), this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(SpeedButton2);
    botoes->addStretch();
    botoes->addWidget(SpeedButton3);
    raiz->addLayout(botoes);
    ui::connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    ui::connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    resize(720, 320);
}

TRegMarcacaoProcedimentos::~TRegMarcacaoProcedimentos() = default;

int TRegMarcacaoProcedimentos::Mostra()
{
    // The list must be loaded for the current appointment before the modal loop starts, because
    // exec returns only when the window closes.
    FormActivate();
    return ui::Modal::exec(*this);
}

void TRegMarcacaoProcedimentos::FormActivate()
{
    // The query is closed before its parameter changes and opened again, so the rows of the
    // appointment shown before do not stay in the list.
    MarcacaoProc->close();
    MarcacaoProc->param(QStringLiteral("NUMERO")).setValue(dados_.Marcacao->field(QStringLiteral("NUMERO")).value());
    MarcacaoProc->open();
}

void TRegMarcacaoProcedimentos::MarcacaoProcAfterInsert()
{
    // ID_MARCACAO is required and is not a column of the grid, so each new row takes it here from
    // the current appointment. The quantity starts at 1 and can be changed in the grid.
    MarcacaoProc->field(QStringLiteral("ID_MARCACAO")).setValue(dados_.Marcacao->field(QStringLiteral("NUMERO")).value());
    MarcacaoProc->field(QStringLiteral("QTDE")).setValue(1);
}

void TRegMarcacaoProcedimentos::MarcacaoProcAfterPost()
{
    // TransFatura comes from the shared TDados, so this commit also covers other work pending on
    // that transaction. The key has to be read before the close below, while there is still a
    // current row, and an empty list gives a null key and no search.
    dados_.conexoes().TransFatura->commitWork();
    // Back to the row that is current now (the written one, or the one after a deleted one).
    const QVariant chave = MarcacaoProc->isEmpty() ? QVariant() : MarcacaoProc->field(kChaveProc).value();
    MarcacaoProc->close();
    MarcacaoProc->open();
    if (!chave.isNull())
        MarcacaoProc->locate(kChaveProc, chave);
}

void TRegMarcacaoProcedimentos::SpeedButton1Click()
{
    // The append comes first, so the picker finds the dataset already in insert and writes its
    // code to the new row instead of editing the current one.
    MarcacaoProc->append();
    DBGrid1EditButtonClick();
}

void TRegMarcacaoProcedimentos::SpeedButton2Click()
{
    // A list with no rows can still have one being inserted, and that row may be removed too. Only
    // an empty list with nothing being edited ends here without a question.
    if (MarcacaoProc->isEmpty() && !procEditando(*MarcacaoProc))
        return;
    if (ui::Dialogs::ask(QStringLiteral("Gostaria realmente de excluir o procedimento?")))
        MarcacaoProc->remove();
}

void TRegMarcacaoProcedimentos::SpeedButton3Click()
{
    // Text still in the cell's editor has to reach the field before the state is tested. Otherwise
    // a code just typed could be left out of the post and out of its checks.
    DBGrid1->commitPendingEdit();
    if (MarcacaoProc->state() != db::State::Browse)
        MarcacaoProc->post();   // a refused post leaves the window open
    // Closing goes through done() because reject() is overridden to do nothing.
    done(QDialog::Accepted);
}

// QDialog sends both Esc and a close request of the window here, so the empty body ignores the two
// of them.
void TRegMarcacaoProcedimentos::reject() {}

void TRegMarcacaoProcedimentos::DBGrid1EditButtonClick()
{
    // Puts the shared plan dataset on the appointment's plan before the picker is shown.
    agenda::PosicionaConvenio(dados_, dados_.Marcacao->field(QStringLiteral("CONVENIO")).asInteger());
    // An existing picker is used again, and one is created only when there is none.
    TConsultaProc* busca = ConsultaProc ? ConsultaProc : CriaConsultaProc();
    // The letter is handed over once and cleared at once, so a later opening by the cell's button
    // does not start with an old key.
    busca->TeclaInicial = teclaInicial_;
    teclaInicial_.clear();
    // A row already in insert or edit is left in that state, which keeps what was entered in it.
    if (MarcacaoProc->state() == db::State::Browse)
        MarcacaoProc->edit();
    // Any result other than 1 writes nothing to the code field. The row stays in the edit or
    // insert state set before.
    if (busca->ShowModalParts() != 1)
        return;
    const QString grupo = busca->Query1->field(QStringLiteral("GRUPOSUS")).asString().trimmed();
    // The group goes in front of the code, as the validation expects: "03" and "01060061" become
    // "0301060061". Setting the field runs the checks, so a picked code can still be refused.
    MarcacaoProc->field(kCampoProcedimento).setValue(grupo + busca->CodigoAMB());
}

bool TRegMarcacaoProcedimentos::DBGrid1KeyDown(QKeyEvent* event)
{
    const int tecla = event->key();
    const bool letra = tecla >= Qt::Key_A && tecla <= Qt::Key_Z;
    // Digits and the other keys go back to the grid, so a code can be typed straight into the
    // cell.
    if (tecla != Qt::Key_F1 && !letra) {
        teclaInicial_.clear();
        return false;
    }
    // Qt's key codes for A to Z equal the capital letters, so pressing m gives "M". F1 leaves the
    // text empty and the picker opens with no first key.
    teclaInicial_ = letra ? QString(QChar(tecla)) : QString();
    DBGrid1EditButtonClick();
    return true;
}
