/*
 * Fills a two-page dialog of read-only boxes for the attendance whose code CodigoCPS holds. Mostra
 * stores the code, turns to the attendance page and calls Preenche, which empties the boxes and
 * reads only the page in front. The patient page is read when the user turns to it. Rows arrive as
 * maps keyed by column name, and user codes go through one lookup that turns them into names.
 * CodigoCPS must be set before either page is read, since both start from a query on it.
 */
#include "billing/extratos/xAuditoria.h"

#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE_AUDITORIA {

// Made without a parent: the layout it is added to gives it one. A box left out of the layouts
// would not be found by caixas() and so never emptied.
QLineEdit* caixa(const char* nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

// The user's name; an empty code or one without a user gives nothing.
QString usuario(const QVariant& codigo)
{
    bool numero = false;
    // The code goes through text, so numeric and text columns both work: " 12 " gives 12, while
    // "N" or blanks fail the conversion and end without a query.
    const int c = codigo.toString().trimmed().toInt(&numero);
    if (codigo.isNull() || !numero || !Dados)
        return {};
    return agenda::Valor(*Dados, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"), {{QStringLiteral("C"), c}})
        .toString()
        .trimmed();
}

QString momento(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString data(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace WS_UNIDADE_AUDITORIA
}  // namespace

// The search matches the object name set in the constructor, so the two must change together. Only
// direct children count, so a dialog owned by a nested widget is not taken for this one. A new
// dialog gets the owner as parent, and Qt deletes it with the owner.
TAuditoria& TAuditoria::De(QWidget& dono)
{
    auto* f = dono.findChild<TAuditoria*>(QStringLiteral("Auditoria"), Qt::FindDirectChildrenOnly);
    return f ? *f : *new TAuditoria(&dono);
}

TAuditoria::TAuditoria(QWidget* parent) : QDialog(parent)
{
    namespace u = WS_UNIDADE_AUDITORIA;
    setObjectName(QStringLiteral("Auditoria"));
    setWindowTitle(QStringLiteral("Auditoria do Registro"));
    PageControl1 = new QTabWidget;
    TabPaciente = new QWidget;
    TabAtendimento = new QWidget;
    PageControl1->addTab(TabPaciente, QStringLiteral("Paciente"));
    PageControl1->addTab(TabAtendimento, QStringLiteral("Atendimento"));

    PacienteInclusao = u::caixa("PacienteInclusao");
    PacienteAlteracao = u::caixa("PacienteAlteracao");
    auto* paciente = new QFormLayout(TabPaciente);
    paciente->addRow(QStringLiteral("Responsável pela Inclusão"), PacienteInclusao);
    paciente->addRow(QStringLiteral("Responsável pela Ultima Alteração"), PacienteAlteracao);

    Inclusao = u::caixa("Inclusao");
    DataInclusao = u::caixa("DataInclusao");
    Versao = u::caixa("Versao");
    IP = u::caixa("IP");
    Alteracao = u::caixa("Alteracao");
    DataAlteracao = u::caixa("DataAlteracao");
    Versao1 = u::caixa("Versao1");
    IP1 = u::caixa("IP1");
    Impressao = u::caixa("Impressao");
    CodigoImpressao = u::caixa("CodigoImpressao");
    Fatura = u::caixa("Fatura");
    FaturaGlosa = u::caixa("FaturaGlosa");
    NotaFiscal = u::caixa("NotaFiscal");
    DataFechamento = u::caixa("DataFechamento");
    DataRecebimento = u::caixa("DataRecebimento");
    PrimeiraImpressao = u::caixa("PrimeiraImpressao");
    Prontuario = u::caixa("Prontuario");
    Conferiu = u::caixa("Conferiu");
    DataConferiu = u::caixa("DataConferiu");
    auto* g = new QGridLayout(TabAtendimento);
    // The next free grid row. Both helpers below hold it by reference and move it on after each
    // row, so the order of the calls is the order on screen.
    int linha = 0;
    // One row: label, box and an optional second box beside it. Labels are read as UTF-8 because
    // they carry accents.
    const auto poe = [&](const char* rotulo, QLineEdit* a, QLineEdit* b = nullptr) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo)), linha, 0);
        g->addWidget(a, linha, 1);
        if (b)
            g->addWidget(b, linha, 2);
        ++linha;
    };
    const auto versaoIP = [&](QLineEdit* versao, QLineEdit* ip) {
        g->addWidget(new QLabel(QStringLiteral("Versao")), linha, 0);
        g->addWidget(versao, linha, 1);
        g->addWidget(new QLabel(QStringLiteral("IP")), linha, 2);
        g->addWidget(ip, linha, 3);
        ++linha;
    };
    poe("Responsável pela Inclusão", Inclusao, DataInclusao);
    versaoIP(Versao, IP);
    poe("Responsável pela Ultima Alteração", Alteracao, DataAlteracao);
    versaoIP(Versao1, IP1);
    poe("Responsável pela Impressão", Impressao, CodigoImpressao);
    // Built by hand because this row has a second label in column 2, which neither helper can
    // write. It must advance linha itself, or the next row would land on the same cells.
    g->addWidget(new QLabel(QStringLiteral("Nº do Fechamento da Fatura")), linha, 0);
    g->addWidget(Fatura, linha, 1);
    g->addWidget(new QLabel(QStringLiteral("Glosa")), linha, 2);
    g->addWidget(FaturaGlosa, linha, 3);
    ++linha;
    poe("Nº da Nota Fiscal", NotaFiscal);
    poe("Data do Fechamento da Fatura", DataFechamento);
    poe("Data de Recebimento da Fatura", DataRecebimento);
    poe("Horario da primeira impressão", PrimeiraImpressao);
    poe("Responsável pelo prontuário", Prontuario);
    poe("Quem Conferiu", Conferiu, DataConferiu);

    Fechar = new QPushButton(QStringLiteral("&Fechar"));
    connect(Fechar, &QPushButton::clicked, this, &QDialog::accept);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PageControl1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Fechar);
    raiz->addLayout(botoes);
    // Connected only after the pages are added, since adding the first page already changes the
    // current one, when there is no attendance to read yet. Only the patient page needs reading
    // here; Mostra has filled the other.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guard([this](int) {
        if (PageControl1->currentWidget() == TabPaciente)
            preenchePaciente();
    }));
}

// The search goes through both pages, so a new box is emptied with the rest without being listed
// anywhere.
QList<QLineEdit*> TAuditoria::caixas() const { return findChildren<QLineEdit*>(); }

void TAuditoria::Mostra(int codigocps)
{
    CodigoCPS = codigocps;
    {
        // The owner keeps the dialog between showings, so it may have been closed on the patient
        // page. The way back is made without the page-change signal, and the braces end the block
        // so that the user's own page changes are heard again.
        const QSignalBlocker semTroca(PageControl1);
        PageControl1->setCurrentWidget(TabAtendimento);
    }
    Preenche();
    ui::Modal::exec(*this);
}

// Emptying comes first because the fill methods skip boxes that have no value; without it a box
// could still show the previous attendance.
void TAuditoria::Preenche()
{
    for (QLineEdit* e : caixas())
        e->clear();
    if (PageControl1->currentWidget() == TabPaciente)
        preenchePaciente();
    else
        preencheAtendimento();
}

void TAuditoria::preenchePaciente()
{
    namespace u = WS_UNIDADE_AUDITORIA;
    // The join gives no row when the attendance or its patient is missing. The map is then empty,
    // its values count as null, and both names come out blank.
    const QVariantMap p = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT P.USER1, P.USER2 FROM CPS1 C JOIN PACIENTE P ON P.CODIGOPAC = C.CODIGOPAC "
                       "WHERE C.CODIGOCPS = :C"),
        {{QStringLiteral("C"), CodigoCPS}});
    PacienteInclusao->setText(u::usuario(p.value(QStringLiteral("USER1"))));
    PacienteAlteracao->setText(u::usuario(p.value(QStringLiteral("USER2"))));
}

void TAuditoria::preencheAtendimento()
{
    namespace u = WS_UNIDADE_AUDITORIA;
    const QVariantMap c = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT CODIGO, DATA1, A_CODIGO1, DATA2, VERSAO, IP, VERSAO1, IP1, IMPRESSO, FATURA, FATURAGLOSA, "
                       "DATAIMPRIMIU, USER3, CONFERIDODATA FROM CPS1 WHERE CODIGOCPS = :C"),
        {{QStringLiteral("C"), CodigoCPS}});
    // An unknown attendance leaves the page as Preenche emptied it.
    if (c.isEmpty())
        return;
    const auto v = [&c](const char* coluna) { return c.value(QString::fromLatin1(coluna)); };
    // Trimmed text with null as empty; v above hands over the raw value where null must still be
    // told apart.
    const auto t = [&v](const char* coluna) { return v(coluna).isNull() ? QString() : v(coluna).toString().trimmed(); };
    Versao->setText(t("VERSAO"));
    IP->setText(t("IP"));
    Versao1->setText(t("VERSAO1"));
    IP1->setText(t("IP1"));
    Inclusao->setText(u::usuario(v("CODIGO")));
    DataInclusao->setText(u::momento(v("DATA1")));
    Alteracao->setText(u::usuario(v("A_CODIGO1")));
    // The date of the last change appears only beside a name: if the code has no user, both boxes
    // stay empty.
    if (!Alteracao->text().isEmpty())
        DataAlteracao->setText(u::momento(v("DATA2")));
    if (!v("CONFERIDODATA").isNull())
        DataConferiu->setText(u::momento(v("CONFERIDODATA")));
    if (!v("USER3").isNull())
        Conferiu->setText(u::usuario(v("USER3")));
    // The user the print column holds, and beside the name that same code.
    if (t("IMPRESSO") != QLatin1String("N")) {
        // A value of "57" shows the name of user 57 and the code 57 beside it. Text that is no
        // number, or a code without a user, leaves both boxes empty.
        const QString nome = u::usuario(v("IMPRESSO"));
        if (!nome.isEmpty()) {
            Impressao->setText(nome);
            CodigoImpressao->setText(t("IMPRESSO"));
        }
    }
    // Written out here instead of through momento because this box also shows the seconds.
    PrimeiraImpressao->setText(v("DATAIMPRIMIU").isNull()
                                   ? QString()
                                   : v("DATAIMPRIMIU").toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    // Null reads as 0, so both mean the attendance is in no closing and all five billing boxes
    // stay empty. If the number is there but its FECHAMENTO row is not, the number still shows and
    // the invoice and dates stay blank.
    if (v("FATURA").toInt() != 0) {
        Fatura->setText(t("FATURA"));
        FaturaGlosa->setText(t("FATURAGLOSA"));
        const QVariantMap f = agenda::Linha(
            *Dados, QStringLiteral("SELECT NOTAFISCAL, DATA, PAGMEDICO FROM FECHAMENTO WHERE SEQUENCIA = :S"),
            {{QStringLiteral("S"), v("FATURA").toInt()}});
        NotaFiscal->setText(f.value(QStringLiteral("NOTAFISCAL")).toString().trimmed());
        DataFechamento->setText(u::data(f.value(QStringLiteral("DATA"))));
        DataRecebimento->setText(u::data(f.value(QStringLiteral("PAGMEDICO"))));
    }
    // The newest entry with TRATAMENTO 0 decides: of entries dated 3 May and 9 May, the owner of
    // the second is shown. With no entry the value is null and the box stays empty.
    const QVariant dono = agenda::Valor(
        *Dados,
        QStringLiteral("SELECT FIRST 1 PROPRIETARIO FROM CPSPROTOCOLO WHERE CODIGOCPS = :C AND TRATAMENTO = 0 "
                       "ORDER BY DATA DESC"),
        {{QStringLiteral("C"), CodigoCPS}});
    Prontuario->setText(u::usuario(dono));
}
