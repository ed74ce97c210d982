/*
 * Shows a patient's past attendances as one read-only text and can charge a therapy visit to an
 * attendance. The caller fills the public members first; each show then rebuilds the text from the
 * patient in Marcacao. The charge works from the other three members, through the shared datasets
 * CPS1 and CPS2, with its duplicate check and its insert inside one transaction. TextoDoHistorico
 * is static and needs no window, so the text can be had without showing the dialog.
 */
#include "reception/xMostraProntuario.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/db/UnitOfWork.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

// Turns a stored text into trimmed plain text. A binary value is passed on as its raw bytes and
// any other type as UTF-8, since the RTF conversion takes bytes; a null gives an empty string,
// which leaves the label alone on its line.
QString textoDoCampo(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    const QByteArray bytes = valor.typeId() == QMetaType::QByteArray ? valor.toByteArray() : valor.toString().toUtf8();
    return richtext::plainTextOfRtf(bytes).trimmed();
}

// A request as the history prints it: the first character as typed, the rest in lower case.
QString textoDoPedido(const QString& pedido)
{
    // At most 99 characters are kept, one from left(1) and up to 98 from mid(1, 98); "HEMOGRAMA
    // COMPLETO" becomes "Hemograma completo".
    return (pedido.left(1) + pedido.mid(1, 98).toLower()).trimmed();
}

// The items' after-post rule off while a visit is charged, back on every path.
struct AposGravarSuspenso {
    db::DataSet& itens;
    db::DataSet::Event depois;
    // The handler is copied into depois before it is cleared; the members are initialised in
    // declaration order, ahead of the body.
    explicit AposGravarSuspenso(db::DataSet& d) : itens(d), depois(d.afterPost) { itens.afterPost = nullptr; }
    ~AposGravarSuspenso() { itens.afterPost = depois; }
    // Not copyable, so that the handler is put back once, by the one guard that took it away.
    AposGravarSuspenso(const AposGravarSuspenso&) = delete;
    AposGravarSuspenso& operator=(const AposGravarSuspenso&) = delete;
};

}  // namespace

TMostraProntuario::TMostraProntuario(TDados& dados, QWidget* parent) : QDialog(parent), d_(dados)
{
    setObjectName(QStringLiteral("MostraProntuario"));
    setWindowTitle(QStringLiteral("Prontuário"));
    auto* raiz = new QVBoxLayout(this);
    Panel1 = new QLabel(QStringLiteral("Descrição do Atendimento Realizado"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto* botoes = new QHBoxLayout;
    BitBtn2 = new QPushButton(QStringLiteral("&Incluir sessão"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(QStringLiteral("&Fechar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    botoes->addWidget(BitBtn2);
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    raiz->addWidget(Panel1);
    raiz->addWidget(Memo1, 1);
    raiz->addLayout(botoes);
    resize(760, 520);
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { accept(); });
}

TMostraProntuario::~TMostraProntuario() = default;

void TMostraProntuario::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The guard keeps an exception of the database read from escaping through Qt's event delivery.
    ui::guarded([this] { FormActivate(); });
}

QString TMostraProntuario::TextoDoHistorico(TDados& dados, qint64 codigopac)
{
    db::Database& banco = *dados.conexoes().Fatura;
    db::Transaction* tr = dados.conexoes().TransFatura;
    db::Statement q(banco, tr);
    // The values are read by position below, from 0 for A_DATAFAT to 9 for A_NOME, so a change in
    // this column list must be carried to the indexes. "Newest" here means the highest CODIGOCPS,
    // not the latest date. The inner join leaves out attendances whose MEDRESP matches no row of
    // MEDICOS.
    q.setSql(QStringLiteral("SELECT C.A_DATAFAT, C.A_CID, C.CODIGOCPS, C.ATENDIMENTO, C.EXAME, C.ANTECEDENTE, C.RESULTADO, "
                            "C.DIAGNOSTICO, C.TRATAMENTO, M.A_NOME FROM CPS1 C "
                            "INNER JOIN MEDICOS M ON (M.A_MEDICOS = C.MEDRESP) "
                            "WHERE C.CODIGOPAC = :CODIGOPAC ORDER BY C.CODIGOCPS DESC"));
    q.param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    q.execute();
    QStringList linhas;
    // 19 blanks, the width of the labels with their colon, so that unlabelled lines align under
    // the text of the labelled ones.
    const QString recuo(19, u' ');
    while (q.next()) {
        const int codigocps = q.value(2).toInt();
        linhas << QStringLiteral("Data:") + q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy"))
                      + QStringLiteral(" CID: ") + q.value(1).toString() + QStringLiteral(" Atendimento nº ")
                      + QString::number(codigocps);
        linhas << Replica(QStringLiteral("-"), 45);
        linhas << QStringLiteral("Médico............:") + q.value(9).toString();
        linhas << QStringLiteral("Queixas...........:") + textoDoCampo(q.value(3));
        linhas << QStringLiteral("Exame Físico......:") + textoDoCampo(q.value(4));
        linhas << QStringLiteral("Antecedente.......:") + textoDoCampo(q.value(5));
        // A second statement is needed because q is still in the middle of its rows.
        db::Statement pedidos(banco, tr);
        pedidos.setSql(QStringLiteral("SELECT PROCEDIMENTO FROM CPS6 WHERE CODIGOCPS6 = :CODIGOCPS ORDER BY SEQUENCIA"));
        pedidos.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        pedidos.execute();
        QString exames = QStringLiteral("Exame Compl.......:");
        bool primeiro = true;
        while (pedidos.next()) {
            const QString pedido = textoDoPedido(pedidos.value(0).toString());
            // exames holds the line being built and is written only when the next request arrives,
            // or after the loop. With requests A and B, the first pass gives the label plus A; the
            // second writes that line and starts an indented one with B, which the line after the
            // loop writes. With no requests the label is written alone.
            if (!primeiro) {
                linhas << exames;
                exames = recuo;
            }
            exames += pedido;
            primeiro = false;
        }
        linhas << exames;
        // The result has no label of its own: it stands indented under the requests.
        linhas << recuo + textoDoCampo(q.value(6));
        linhas << QStringLiteral("Diagnóstico.......:") + textoDoCampo(q.value(7));
        linhas << QStringLiteral("Tratamento........:") + textoDoCampo(q.value(8));
    }
    return linhas.join(u'\n');
}

void TMostraProntuario::FormActivate()
{
    // Cleared before the number is checked, so a Marcacao that is not a number leaves an empty box
    // and not the text of the previous show.
    Memo1->clear();
    bool numero = false;
    const qint64 codigopac = Marcacao.trimmed().toLongLong(&numero);
    if (numero)
        Memo1->setPlainText(TextoDoHistorico(d_, codigopac));
}

void TMostraProntuario::BitBtn2Click()
{
    bool numero = false;
    const int codigocps = xCodigocps.trimmed().toInt(&numero);
    if (!numero || codigocps <= 0)
        return;
    db::DataSet& cabecalho = *d_.CPS1;
    // CPS1 is moved to the visit's attendance because the main procedure is read from its current
    // row; an empty dataset afterwards means there is no such attendance, and nothing is charged.
    d_.PosicionaNaChave(cabecalho, codigocps);
    if (cabecalho.isEmpty())
        return;
    const QString principal = cabecalho.field(QStringLiteral("PRINCIPAL")).asString();
    db::DataSet& itens = *d_.CPS2;
    {
        // Declared before the transaction object and therefore destroyed after it: the after-post
        // rule stays off until the unit of work has ended.
        AposGravarSuspenso suspenso(itens);
        // The attendance row locked while the check and the item are written: two
        // workstations charging the same visit charge it once.
        db::UnitOfWork unidade(*d_.conexoes().TransFatura);
        db::Statement trava(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        trava.setSql(QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS WITH LOCK"));
        trava.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        trava.execute();
        // The row is locked when it is fetched, so this call matters although its result is not
        // used. The lock belongs to the transaction and outlives the close of the statement.
        trava.next();
        trava.close();
        // A visit counts as charged when the attendance already has its main procedure on that
        // calendar day. The cast drops the time from DATA, and HORA takes no part: after a charge
        // at 08:00, one at 14:00 on the same day is refused.
        const QVariant existe = db::scalar(
            *d_.conexoes().Fatura,
            QStringLiteral("SELECT FIRST 1 INDICE FROM CPS2 WHERE CODIGOCPS2 = :CODIGOCPS AND CODIGOAMB = :PRINCIPAL "
                           "AND CAST(DATA AS DATE) = :DATA"),
            {{QStringLiteral("CODIGOCPS"), codigocps}, {QStringLiteral("PRINCIPAL"), principal}, {QStringLiteral("DATA"), Data}},
            d_.conexoes().TransFatura);
        if (!existe.isNull()) {
            ui::Dialogs::information(QStringLiteral("Já existe cobrança associada"));
            return;
        }
        if (!itens.active())
            itens.open();
        itens.append();
        itens.field(QStringLiteral("DATA")).setValue(QDateTime(Data, QTime(0, 0)));
        // A time without a day is stored on 30 December 1899, the zero day of the Delphi date
        // type.
        itens.field(QStringLiteral("HORA")).setValue(QDateTime(QDate(1899, 12, 30), Hora));
        itens.field(QStringLiteral("CODIGOAMB")).setValue(principal);
        itens.field(QStringLiteral("QUANTIDADE")).setValue(1);
        try {
            itens.post();
        } catch (...) {
            // A failed post can leave the new row pending in the shared dataset; it is cancelled
            // so that other users of CPS2 do not inherit it, and the rethrow skips the commit.
            if (itens.state() != db::State::Browse)
                itens.cancel();
            throw;
        }
        unidade.commit();
    }
    // Reached after a successful charge only, with the after-post rule already back in place.
    if (itens.active())
        itens.refresh();
}
