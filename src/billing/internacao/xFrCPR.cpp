/*
 * Shows the instalments of one receivable in a grid and writes the changes back through the
 * dataset CPR2. The constructor prepares the query, the fields, the events and the grid but opens
 * nothing; LoadCPR chooses the receivable and opens it. The number it is given is kept in `cpr_`,
 * which ties new rows to the same receivable. Inserting fills the defaults, editing stamps the
 * user and the time, and posting first checks the payment form. After a post or a delete, control
 * passes to the main data module.
 */
#include "billing/internacao/xFrCPR.h"

#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"

// The number is part of the stored text, so rewording an entry leaves saved rows with the old
// wording. FORMAPAG is declared with 30 characters; the longest entries here, such as "6-Credito
// MasterCard", take 20.
QStringList TFrCPR::FormasPagamento()
{
    return {QStringLiteral("1-Dinheiro"),          QStringLiteral("2-Cheque"),
            QStringLiteral("3-Debito Visa"),       QStringLiteral("4-Credito Visa"),
            QStringLiteral("5-Debito MasterCard"), QStringLiteral("6-Credito MasterCard"),
            QStringLiteral("7-Debito American"),   QStringLiteral("8-Credito American"),
            QStringLiteral("9-Debito Hipercard"),  QStringLiteral("10-Credito Hipercard"),
            QStringLiteral("11-Boleto")};
}

// Keeps a reference to `dados`, which must therefore outlive the frame. Dataset, data source and
// grid are created in that order because each is built on the one before.
TFrCPR::TFrCPR(TDados& dados, QWidget* parent) : QFrame(parent), dados_(dados)
{
    setObjectName(QStringLiteral("FrCPR"));
    const TDados::Conexoes& c = dados.conexoes();
    CPR2 = new db::DataSet(c.Financeiro, c.TransFinanceiro, this);
    CPR2->setObjectName(QStringLiteral("CPR2"));
    CPR2->sql().setLines({QStringLiteral("SELECT NUMERO, NUMEROCPR, DOCUMENTO, FORMAPAG, PARCELA, VENCIMENTO, PREVISAO,"),
                          QStringLiteral("TIPODOC, NUMERODOC, USER1, DATAUSER1, USER2, DATAUSER2 FROM CPR2"),
                          QStringLiteral("WHERE NUMEROCPR = :CPR1 ORDER BY NUMERO")});
    CPR2->setUpdateTable(QStringLiteral("CPR2"), QStringLiteral("NUMERO"));
    CPR2->setGeneratorField(QStringLiteral("NUMERO"), QStringLiteral("GEN_CPR2"));
    using enum db::FieldType;
    // Four fields are marked Obrigatorio. CPR2AfterInsert fills NUMEROCPR, VENCIMENTO and
    // PREVISAO, which leaves PARCELA for the user to enter. PREVISAO has no grid column, so that
    // default is its only source in this frame.
    dados::declaraCampos(*CPR2, {{"NUMERO", Integer},
                                 {"NUMEROCPR", Integer, 0, dados::Obrigatorio},
                                 {"DOCUMENTO", String, 20},
                                 {"FORMAPAG", String, 30},
                                 {"PARCELA", Float, 0, dados::Obrigatorio},
                                 {"VENCIMENTO", DateTime, 0, dados::Obrigatorio},
                                 {"PREVISAO", DateTime, 0, dados::Obrigatorio},
                                 {"TIPODOC", String, 10},
                                 {"NUMERODOC", String, 20},
                                 {"USER1", Integer},
                                 {"DATAUSER1", DateTime},
                                 {"USER2", Integer},
                                 {"DATAUSER2", DateTime}});
    // Looks the field up by name, so it can run only after the fields are declared.
    const auto rotulo = [this](const char* campo, const char* texto) {
        CPR2->field(QString::fromLatin1(campo)).displayLabel = QString::fromUtf8(texto);
    };
    rotulo("NUMERO", "CPR");
    rotulo("DOCUMENTO", "Documento");
    rotulo("FORMAPAG", "Pagamento");
    rotulo("PARCELA", "Parcela");
    rotulo("VENCIMENTO", "Vencimento");
    rotulo("TIPODOC", "Tipo Documento");
    rotulo("NUMERODOC", "Nª Doc.");
    CPR2->field("VENCIMENTO").displayFormat = QStringLiteral("dd/mm/yyyy");
    CPR2->field("PARCELA").displayFormat = QStringLiteral("#,##0.00");
    CPR2->afterInsert = [this](db::DataSet& ds) { CPR2AfterInsert(ds); };
    CPR2->afterEdit = [this](db::DataSet& ds) { CPR2AfterEdit(ds); };
    CPR2->beforePost = [this](db::DataSet& ds) { CPR2BeforePost(ds); };
    dados.RegistraChave(*CPR2, QStringLiteral("NUMERO"));
    // Committed on the financial transaction, reopened, back on the same row.
    CPR2->afterPost = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    CPR2->afterDelete = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    xCPR2 = new db::DataSource(CPR2, this);

    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Forma de Pagamento"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(titulo);
    DBGrid1 = new ui::DBGrid(xCPR2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("DOCUMENTO"));
    DBGrid1->addColumn(QStringLiteral("FORMAPAG")).pickList = FormasPagamento();
    DBGrid1->addColumn(QStringLiteral("PARCELA"));
    DBGrid1->addColumn(QStringLiteral("VENCIMENTO"));
    // TIPODOC is declared with 10 characters, so a new entry has to fit in that; "N.Fiscal", the
    // longest now, takes 8.
    DBGrid1->addColumn(QStringLiteral("TIPODOC")).pickList = {QStringLiteral("N.Fiscal"), QStringLiteral("Recibo"),
                                                              QStringLiteral("Boleto"), QStringLiteral("Outros")};
    DBGrid1->addColumn(QStringLiteral("NUMERODOC"));
    layout->addWidget(DBGrid1);
}

// The parameter counts from the next opening, hence the close before it. `cpr_` and the parameter
// must stay equal: after LoadCPR(57) the grid lists the rows with NUMEROCPR 57, and a row inserted
// there gets 57 too.
void TFrCPR::LoadCPR(int cpr)
{
    cpr_ = cpr;
    CPR2->close();
    CPR2->param(QStringLiteral("CPR1")).setValue(cpr);
    CPR2->open();
}

// Fills a new row before the user types. GEN_ID with step 0 reads the generator without advancing
// it, so a generator at 41 shows 42, and two users inserting at the same time can both see 42.
void TFrCPR::CPR2AfterInsert(db::DataSet& ds)
{
    // Only shown: the key stored is the one the generator gives at post.
    if (db::Database* banco = ds.database())
        ds.field("NUMERO").setValue(
            db::scalar(*banco, QStringLiteral("SELECT GEN_ID(GEN_CPR2, 0) + 1 FROM RDB$DATABASE"), {}, ds.transaction()));
    ds.field("NUMEROCPR").setValue(cpr_);
    const QDateTime agora = QDateTime::currentDateTime();
    // Midnight of the current day, so the due dates carry no time: a row inserted at 14:30 falls
    // due at 00:00 of that day, while its DATAUSER fields keep 14:30.
    const QDateTime hoje(agora.date(), QTime(0, 0));
    ds.field("VENCIMENTO").setValue(hoje);
    ds.field("PREVISAO").setValue(hoje);
    // On a new row the creator and the last editor are the same user, stamped with the same
    // instant.
    ds.field("USER1").setValue(dados_.UsuarioLogado());
    ds.field("USER2").setValue(dados_.UsuarioLogado());
    ds.field("DATAUSER1").setValue(agora);
    ds.field("DATAUSER2").setValue(agora);
}

// Touches only the second pair of user and time, so USER1 and DATAUSER1 go on telling who inserted
// the row and when.
void TFrCPR::CPR2AfterEdit(db::DataSet& ds)
{
    ds.field("USER2").setValue(dados_.UsuarioLogado());
    ds.field("DATAUSER2").setValue(QDateTime::currentDateTime());
}

// The payment form is demanded only when the parameter is exactly "S"; a lower-case "s" or an
// empty value lets a row without it through. The trim makes a form of blanks alone count as
// missing.
void TFrCPR::CPR2BeforePost(db::DataSet& ds)
{
    QString obriga;
    BuscaParametro(QStringLiteral("ObrigPreencherFormPag"), obriga);
    if (obriga == QLatin1String("S") && ds.field("FORMAPAG").asString().trimmed().isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Favor preencher a forma de pagamento."));
}
