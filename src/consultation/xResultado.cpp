/*
 * Builds the dialog that lists, adds, changes and deletes the free-text exam results of one
 * patient, kept in the table RESULTEXAMES. The caller sets codigopac before showing it; showEvent
 * then runs FormActivate, which reads the user's rights and opens the query. The bound controls
 * all work on the one dataset Result through datasource, whose state changes drive the buttons and
 * the Estado text. Before a post the record is stamped with its user, and after a post or a delete
 * the work is committed and the list reopened.
 */
#include "consultation/xResultado.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The key under which the rights rows are looked up, both by VerificaAcesso and by direito(). It
// must equal the trimmed PROGRAMA of ACESSOSM, so rewording it would cut users off from their
// rights.
const char* const kPrograma = "Resultado de Exames";

}  // namespace WS_UNIDADE
}  // namespace

// Only builds and wires the dialog. The query is not opened here, because the patient and the
// rights are taken when the dialog is shown.
TxResultados::TxResultados(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("xResultados"));
    setWindowTitle(QStringLiteral("Resultado de Exames"));
    const TDados::Conexoes& c = dados_.conexoes();
    Result = new db::DataSet(c.Fatura, c.TransFatura, this);
    Result->setObjectName(QStringLiteral("Result"));
    // The left joins keep a result whose USER2 is still null, as it stays until the first change
    // after the insert; an inner join would drop it from the list.
    Result->sql().setLines({"SELECT R.*, U1.A_NOME AS NOMERESP, U2.A_NOME AS NOMEALTERACAO FROM RESULTEXAMES R",
                            "LEFT JOIN USUARIOS U1 ON (U1.CODIGO = R.USER1) LEFT JOIN USUARIOS U2 ON (U2.CODIGO = R.USER2)",
                            "WHERE R.CODIGOPAC = :CODIGOPAC", "ORDER BY R.INDICE DESC"});
    // The select joins USUARIOS twice, so the table and the key for the writes are named apart
    // from it.
    Result->setUpdateTable(QStringLiteral("RESULTEXAMES"), QStringLiteral("INDICE"));
    Result->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_RESULTEXAMES"));
    Result->afterInsert = [this](db::DataSet& ds) { ResultAfterInsert(ds); };
    Result->beforePost = [this](db::DataSet& ds) { ResultBeforePost(ds); };
    Result->afterPost = [this](db::DataSet& ds) { ResultAfterPost(ds); };
    // A delete needs the same commit and reopening as a post, so it shares the handler.
    Result->afterDelete = [this](db::DataSet& ds) { ResultAfterPost(ds); };
    datasource = new db::DataSource(Result, this);

    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Resultados de Exames"), this);
    raiz->addWidget(titulo);
    auto* cabecalho = new QFormLayout;
    w_Data = new ui::DBText(datasource, QStringLiteral("DATA"), this);
    w_Titulo = new ui::DBEdit(datasource, QStringLiteral("TITULO"), this);
    w_Titulo->setObjectName(QStringLiteral("w_Titulo"));
    w_Resp = new ui::DBText(datasource, QStringLiteral("NOMERESP"), this);
    w_RespAlteracao = new ui::DBText(datasource, QStringLiteral("NOMEALTERACAO"), this);
    w_Data2 = new ui::DBText(datasource, QStringLiteral("DATA2"), this);
    cabecalho->addRow(QStringLiteral("Data:"), w_Data);
    cabecalho->addRow(QStringLiteral("Título:"), w_Titulo);
    cabecalho->addRow(QStringLiteral("Resp.:"), w_Resp);
    cabecalho->addRow(QStringLiteral("Resp. Ult. Ateração:"), w_RespAlteracao);
    cabecalho->addRow(QStringLiteral("Ult. Ateração:"), w_Data2);
    raiz->addLayout(cabecalho);
    auto* corpo = new QHBoxLayout;
    DBGrid1 = new ui::DBGrid(datasource, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    DBGrid1->addColumn(QStringLiteral("TITULO"), QStringLiteral("Título"));
    DBGrid1->addColumn(QStringLiteral("NOMERESP"), QStringLiteral("Resp."));
    DBGrid1->setGridReadOnly(true);
    w_Resultado = new ui::DBMemo(datasource, QStringLiteral("RESULTADO"), this);
    w_Resultado->setObjectName(QStringLiteral("w_Resultado"));
    // The text beside the list has no caption of its own: named for a screen reader.
    w_Resultado->setAccessibleName(QStringLiteral("Resultado"));
    corpo->addWidget(DBGrid1, 1);
    corpo->addWidget(w_Resultado, 2);
    // The title is typed, then the text: Tab goes from one to the other. The list is read
    // only and keeps Tab out of its cells, so that it never holds the keyboard.
    DBGrid1->setTabKeyNavigation(false);
    setTabOrder(w_Titulo, w_Resultado);
    raiz->addLayout(corpo, 1);

    auto* barra = new QHBoxLayout;
    // The order of the calls is the order on the bar. Where the picture file does not exist, the
    // button keeps its caption alone.
    auto botao = [this, barra](const char* nome, const QString& legenda, const char* figura) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        const QString arquivo = QDir(PastaFiguras()).filePath(QString::fromLatin1(figura));
        if (QFile::exists(arquivo))
            b->setIcon(QIcon(arquivo));
        barra->addWidget(b);
        return b;
    };
    Button1 = botao("Button1", QStringLiteral("|<"), "primeiro.bmp");
    Button2 = botao("Button2", QStringLiteral("<"), "MenosUm.bmp");
    Button3 = botao("Button3", QStringLiteral(">"), "MaisUm.bmp");
    Button4 = botao("Button4", QStringLiteral(">|"), "Ultimo.bmp");
    Incluir = botao("Incluir", QStringLiteral("Incluir"), "Incluir.bmp");
    Alterar = botao("Alterar", QStringLiteral("Alterar"), "Alterar.bmp");
    Excluir = botao("Excluir", QStringLiteral("Excluir"), "Excluir.bmp");
    Confirmar = botao("Confirmar", QStringLiteral("Confirmar"), "Gravar.bmp");
    NaoConfirmar = botao("NaoConfirmar", QStringLiteral("Cancelar"), "Cancelar.bmp");
    Imprimir = botao("Imprimir", QStringLiteral("Imprimir"), "Print1.bmp");
    Imprimir->setVisible(false);
    Estado = new QLabel(QStringLiteral("Navegando..."), this);
    Estado->setObjectName(QStringLiteral("Estado"));
    barra->addWidget(Estado);
    raiz->addLayout(barra);

    ui::connect(Button1, &QPushButton::clicked, this, &TxResultados::Button1Click);
    ui::connect(Button2, &QPushButton::clicked, this, &TxResultados::Button2Click);
    ui::connect(Button3, &QPushButton::clicked, this, &TxResultados::Button3Click);
    ui::connect(Button4, &QPushButton::clicked, this, &TxResultados::Button4Click);
    ui::connect(Incluir, &QPushButton::clicked, this, &TxResultados::IncluirClick);
    ui::connect(Excluir, &QPushButton::clicked, this, &TxResultados::ExcluirClick);
    ui::connect(Confirmar, &QPushButton::clicked, this, &TxResultados::ConfirmarClick);
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, &TxResultados::NaoConfirmarClick);
    // Follows the dataset's state, so the click handlers need not refresh the buttons themselves.
    datasource->onStateChange = [this](db::DataSource&) { ui::guarded([this] { datasourceStateChange(); }); };
    resize(820, 520);
}

// Runs at each show, so a dialog shown again for another patient takes up the new codigopac and
// rereads the rights.
void TxResultados::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ui::guarded([this] { FormActivate(); });
}

// Answers whether the logged user holds one right. The column name is joined into the SQL text
// because a parameter can stand for a value only, so callers pass a fixed column name of ACESSOSM.
// Only "S", with or without blanks around it, grants; a null or empty value denies.
bool TxResultados::direito(const char* coluna) const
{
    // Read for this program itself: the shared rights dataset may stand on another one.
    const QVariant v = db::scalar(*dados_.conexoes().Fatura,
                                  QStringLiteral("SELECT FIRST 1 ") + QLatin1String(coluna) +
                                      QStringLiteral(" FROM ACESSOSM WHERE OPERADOR = :U AND TRIM(PROGRAMA) = :P"),
                                  {{QStringLiteral("U"), dados_.UsuarioLogado()},
                                   {QStringLiteral("P"), QString::fromLatin1(WS_UNIDADE::kPrograma)}},
                                  dados_.conexoes().TransFatura);
    return v.toString().trimmed() == QLatin1String("S");
}

void TxResultados::FormActivate()
{
    // The rights of this dialog's own program, whatever program the rights last stood on.
    const bool mestre = dados_.UsuarioLogado() == 1;
    // User 1 has all three rights without a row. For the others both the general access and the
    // column must agree, and the short circuit spares the queries of direito() when the first part
    // already decides.
    const bool tem =
        VerificaAcesso(QString::fromLatin1(WS_UNIDADE::kPrograma), 0, 0, 0, QStringLiteral("F"));
    podeIncluir_ = mestre || (tem && direito("INCLUIR"));
    podeAlterar_ = mestre || (tem && direito("ALTERAR"));
    podeExcluir_ = mestre || (tem && direito("EXCLUIR"));
    // Lets typing in a bound control start the edit, but only for a user who may change results.
    datasource->autoEdit = podeAlterar_;
    Result->close();
    // The new patient is bound while the query is closed, so that open() reads that patient's
    // rows.
    Result->param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    Result->open();
    // The rights may differ from the last show although the dataset ends in the same state, so the
    // buttons are set again here explicitly.
    datasourceStateChange();
}

// Shown newest first: the oldest result is the list's last row.
void TxResultados::Button1Click() { Result->last(); }
// With INDICE 9, 7, 4 listed from the top and the cursor on 7, "<" goes down to 4, the older
// result, and ">" goes up to 9.
void TxResultados::Button2Click() { Result->next(); }
void TxResultados::Button3Click() { Result->prior(); }
void TxResultados::Button4Click() { Result->first(); }

void TxResultados::IncluirClick()
{
    // ResultAfterInsert has already filled in the patient and the date when the focus reaches the
    // title.
    Result->append();
    w_Titulo->setFocus();
}

void TxResultados::ExcluirClick()
{
    if (!Result->active() || Result->isEmpty())
        return;
    // Only an explicit Yes deletes: closing the question keeps the result.
    if (ui::Dialogs::ask(QStringLiteral("Excluir Registro?")))
        Result->remove();
}

void TxResultados::ConfirmarClick()
{
    // Brings what is still only in the controls into the record first; the state is tested after
    // that, and post() then saves the complete text.
    ui::DataControl::updateRecords(*Result);
    if (Result->state() == db::State::Edit || Result->state() == db::State::Insert)
        Result->post();
}

void TxResultados::NaoConfirmarClick()
{
    // Outside an edit or insert there is nothing to undo. The dialog closes in either case.
    if (Result->state() == db::State::Edit || Result->state() == db::State::Insert)
        Result->cancel();
    reject();
}

// Ties the new row to the patient of the dialog; without CODIGOPAC the query would not find the
// row again when the list is reopened.
void TxResultados::ResultAfterInsert(db::DataSet& ds)
{
    ds.field(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    ds.field(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
}

// Tells the author from the last editor by USER1 alone. If user 5 inserts a result, USER1 is empty
// and becomes 5; when user 8 changes it later, USER1 stays 5 while USER2 becomes 8 and DATA2 the
// current time. A USER1 of 0 counts as empty.
void TxResultados::ResultBeforePost(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("USER1")).isNull() || ds.field(QStringLiteral("USER1")).asInteger() == 0) {
        ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    } else {
        ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    }
}

void TxResultados::ResultAfterPost(db::DataSet& ds)
{
    // The key has to be read before close(), as the row is gone afterwards. After the last result
    // is deleted the list is empty and the key stays null, so nothing is searched for.
    const QVariant chave = ds.active() && !ds.isEmpty() ? ds.field(QStringLiteral("INDICE")).value() : QVariant();
    // This commits everything pending on TransFatura, a transaction that belongs to the
    // connections of TDados and not to this dialog. The reopening then also fetches the joined
    // user names, which a freshly posted row gets only from the select.
    dados_.conexoes().TransFatura->commitWork();
    ds.close();
    ds.open();
    if (!chave.isNull())
        ds.locate(QStringLiteral("INDICE"), chave);
}

// Browsing and editing exclude each other: while a record is pending, only Confirmar and
// NaoConfirmar are enabled, so the cursor cannot be moved off it by the buttons. The rights narrow
// the browsing side only.
void TxResultados::datasourceStateChange()
{
    const db::State s = Result->state();
    const bool navegando = s == db::State::Browse || s == db::State::Inactive;
    const bool editando = s == db::State::Edit || s == db::State::Insert;
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        b->setEnabled(navegando);
    Incluir->setEnabled(navegando && podeIncluir_);
    Imprimir->setEnabled(navegando && podeIncluir_);
    Alterar->setEnabled(navegando && podeAlterar_);
    Excluir->setEnabled(navegando && podeExcluir_);
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
    Estado->setText(s == db::State::Insert ? QStringLiteral("Incluindo...")
                    : s == db::State::Edit ? QStringLiteral("Editando...")
                                           : QStringLiteral("Navegando..."));
}
