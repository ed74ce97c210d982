/*
 * Shows the BRASINDICE table in a read-only grid and narrows it by up to three typed values. The
 * constructor builds the dataset, the edits, the grid and a timer that runs only between
 * FormActivate and FormCloseQuery. An edit change merely resets w_Tempo and raises w_Stado. The
 * timer handler later turns the three texts into a WHERE clause and passes it to reabre, the one
 * place that opens the dataset. Dados must exist before construction, because its connections and
 * colours are read there.
 */
#include "billing/catalogue/prices/xConsultaBrasIndice.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/xJanelaUnica.h"
#include "core/xRotinasGrade.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Background.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

TConsultaBrasIndice* ConsultaBrasIndice = nullptr;

namespace {
namespace WS_UNIDADE {

QLineEdit* busca(QWidget* pai, QHBoxLayout* linha, const QString& legenda, const char* nome)
{
    auto* rotulo = new QLabel(legenda, pai);
    auto* e = servicos::nomeado(new QLineEdit(pai), nome);
    rotulo->setBuddy(e);
    linha->addWidget(rotulo);
    linha->addWidget(e, 1);
    return e;
}

}  // namespace WS_UNIDADE
}  // namespace

TConsultaBrasIndice& TConsultaBrasIndice::Abre(QMdiArea& area)
{
    return AbreJanelaUnica(area, ConsultaBrasIndice);
}

TConsultaBrasIndice::TConsultaBrasIndice(QWidget* parent) : QWidget(parent)
{
    namespace u = WS_UNIDADE;
    setObjectName(QStringLiteral("ConsultaBrasIndice"));
    setWindowTitle(QStringLiteral("Consulta ao BrasIndice"));
    const TDados::Conexoes& c = Dados->conexoes();
    BrasIndice = new db::DataSet(c.Fatura, c.TransFatura, this);
    BrasIndice->setObjectName(QStringLiteral("BrasIndice"));
    BrasIndice->sql().setLines({QStringLiteral("SELECT * FROM BRASINDICE"), QString(), QStringLiteral("ORDER BY ITEM")});
    xBrasIndice = new db::DataSource(BrasIndice, this);

    auto* l = new QVBoxLayout(this);
    Panel1 = servicos::nomeado(new QWidget(this), "Panel1");
    ui::paintBackground(Panel1, Dados->CorTitulo);
    auto* linha = new QHBoxLayout(Panel1);
    w_Nome = u::busca(Panel1, linha, QStringLiteral("Item"), "w_Nome");
    Edit1 = u::busca(Panel1, linha, QStringLiteral("Apresentação"), "Edit1");
    Edit2 = u::busca(Panel1, linha, QStringLiteral("TUSS/TISS"), "Edit2");
    l->addWidget(Panel1);
    DBGrid1 = servicos::nomeado(new ui::DBGrid(xBrasIndice, this), "DBGrid1");
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ITEM", "Item"}, {"APRESENTACAO", "Apresentação"}, {"LABORATORIO", "Laboratório"},
             {"QTDE_FRACIONAMENTO", "Qtde Fracionamento"}, {"PRECO", "Preço"}, {"PRECO_FRACAO", "Preço Fração"},
             {"PMC_PFB", "PMC/PFB"}, {"EDICAO", "Edição"}, {"TISS", "TISS"}, {"TUSS", "TUSS"}})
        DBGrid1->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    DBGrid1->setGridReadOnly(true);
    DBGrid1->setTitleColor(Dados->CorDBGridTit);
    PintaLinhaGrid(*DBGrid1);
    l->addWidget(DBGrid1, 1);

    for (QLineEdit* e : {w_Nome, Edit1, Edit2})
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& texto) {
            // The edits take capitals only.
            if (texto != texto.toUpper()) {
                // setText moves the cursor to the end, which would throw off typing in the middle
                // of a word. It does not emit textEdited, so this handler is not entered again.
                const int cursor = e->cursorPosition();
                e->setText(texto.toUpper());
                e->setCursorPosition(cursor);
            }
        });
    // textChanged also fires for setText, so a value set by code counts as a change too. The
    // rewrite to capitals may call EditChange twice, which only restarts the count.
    for (QLineEdit* e : {w_Nome, Edit1, Edit2})
        connect(e, &QLineEdit::textChanged, this, [this] { EditChange(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { ui::guarded([this] { Timer1Timer(); }); });
}

TConsultaBrasIndice::~TConsultaBrasIndice()
{
    if (ConsultaBrasIndice == this)
        ConsultaBrasIndice = nullptr;
}

void TConsultaBrasIndice::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ui::guarded([this] { FormActivate(); });
}

void TConsultaBrasIndice::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    QWidget::closeEvent(event);
}

void TConsultaBrasIndice::FormActivate()
{
    reabre(QString(), {});
    Timer1->start();
    w_Tempo = 0;
    w_Stado = false;
    w_Nome->setFocus();
}

void TConsultaBrasIndice::FormCloseQuery()
{
    // The timer stops first, so that no late tick reopens the dataset after it is closed.
    Timer1->stop();
    BrasIndice->close();
}

void TConsultaBrasIndice::EditChange()
{
    w_Tempo = 0;
    w_Stado = true;
}

void TConsultaBrasIndice::Timer1Timer()
{
    ++w_Tempo;
    const QString item = w_Nome->text(), apresentacao = Edit1->text(), codigo = Edit2->text().trimmed();
    // After the last change ticks 1 to 10 return here and the eleventh searches, about 1.1 seconds
    // later. w_Stado keeps an idle window from searching again, as w_Tempo goes on counting.
    if (w_Tempo <= 10 || !w_Stado || (item.isEmpty() && apresentacao.isEmpty() && codigo.isEmpty()))
        return;
    // Whatever happens below, this pause in typing has had its search.
    w_Tempo = 0;
    w_Stado = false;
    QStringList condicoes;
    QVariantMap valores;
    if (!item.trimmed().isEmpty()) {
        // This is a starting point, not a prefix match: with ORDER BY ITEM, typing DIP lists from
        // the first item at or after DIP to the end of the table.
        condicoes << QStringLiteral("UPPER(ITEM) >= :ITEM");
        valores.insert(QStringLiteral("ITEM"), item.toUpper().remove(QRegularExpression(QStringLiteral("\\s+$"))));
    }
    if (!apresentacao.trimmed().isEmpty()) {
        condicoes << QStringLiteral("UPPER(APRESENTACAO) >= :APRESENTACAO");
        valores.insert(QStringLiteral("APRESENTACAO"), apresentacao.toUpper().remove(QRegularExpression(QStringLiteral("\\s+$"))));
    }
    if (!codigo.isEmpty()) {
        bool ok = false;
        const qlonglong numero = codigo.toLongLong(&ok);
        // A code that is not a number finds nothing: no search until the edits change.
        if (!ok || numero < 0)
            return;
        // The number goes in twice, formatted with 8 for TUSS and 10 for TISS. Leading zeros typed
        // by the user make no difference, since 00123 and 123 parse alike.
        condicoes << QStringLiteral("(TUSS = :TUSS OR TISS = :TISS)");
        valores.insert(QStringLiteral("TUSS"), FormataNumeroZeros(8, double(numero)));
        valores.insert(QStringLiteral("TISS"), FormataNumeroZeros(10, double(numero)));
    }
    // An item of blanks alone passes the test above but adds no condition, so the whole list is
    // read.
    reabre(condicoes.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND ")), valores);
}

void TConsultaBrasIndice::reabre(const QString& filtro, const QVariantMap& valores)
{
    DBGrid1->setUpdatesEnabled(false);
    BrasIndice->close();
    // The SQL text is replaced before the parameters are set, because their names exist only in
    // the new filter.
    BrasIndice->sql().setLine(1, filtro);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        BrasIndice->param(it.key()).setValue(it.value());
    BrasIndice->open();
    DBGrid1->setUpdatesEnabled(true);
    ++pesquisas_;
}
