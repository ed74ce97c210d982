/*
 * Lists the health plans as cards, ordered by name, and hands the chosen plan's code to the
 * caller. The base class's timer calls Pesquisa, which turns the box's text and the two ticks into
 * a statement and reloads Query1 when statement or parameters differ from those last loaded, kept
 * in filtroAtual_ and parametrosAtuais_. In the other direction, moving through the focused grid
 * writes the row's name into the box. Query1 must still be open when CodigoConv is called, since
 * that call reads the code and then closes the list.
 */
#include "data/consulta/pickers/xConsultaConvenio.h"

#include <QHBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

TConsultaConvenio* ConsultaConvenio = nullptr;

TConsultaConvenio* CriaConsultaConvenio(QWidget* parent)
{
    // The parent counts on the first call alone; later calls return the existing instance and
    // ignore it.
    if (!ConsultaConvenio)
        ConsultaConvenio = new TConsultaConvenio(parent);
    return ConsultaConvenio;
}

void DestroiConsultaConvenio()
{
    // The destructor sets the global pointer back to null, so a second call deletes null, which
    // does nothing, and CriaConsultaConvenio can build a new picker afterwards.
    delete ConsultaConvenio;
}

namespace {

const QString selecaoConvenio = QStringLiteral("SELECT CONVENIO, A_NOME, LIBERADO, LOGOMARCA, ANS FROM CONVENIO");
const QString ordemConvenio = QStringLiteral("ORDER BY A_NOME ASC");
// A null LIBERADO counts as in force. The outer brackets keep the OR together when another
// condition is joined with AND.
const QString ativos = QStringLiteral("(LIBERADO = 'N' OR LIBERADO IS NULL)");

}  // namespace

TConsultaConvenio::TConsultaConvenio(QWidget* parent) : TConsultaEspecializada(parent, new TGradeCartoes)
{
    setObjectName(QStringLiteral("ConsultaConvenio"));
    setWindowTitle(QStringLiteral("Consulta de Convênios"));
    resize(640, 560);
    CaixaAlta = true;
    // The cast holds because the base class puts the grid given to its constructor into DBGrid1.
    Grade = static_cast<TGradeCartoes*>(DBGrid1);

    LimparConsulta = new QPushButton(QStringLiteral("Limpar Consulta"), PanelTopo);
    LimparConsulta->setAutoDefault(false);
    linhaTopo->addWidget(LimparConsulta);
    w_BuscaParcial = new QCheckBox(QStringLiteral("Busca Parcial"), PanelTopo);
    w_BuscaParcial->setObjectName(QStringLiteral("w_BuscaParcial"));
    w_BuscaParcial->setStyleSheet(QStringLiteral("color: white;"));
    linhaTopo->addWidget(w_BuscaParcial);
    w_Ativos = new QCheckBox(QStringLiteral("Só Ativo"), PanelTopo);
    w_Ativos->setObjectName(QStringLiteral("w_Ativos"));
    w_Ativos->setChecked(true);
    w_Ativos->setStyleSheet(QStringLiteral("color: white;"));
    linhaTopo->addWidget(w_Ativos);

    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    Query1 = new db::DataSet(banco, transacao, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    using db::FieldType;
    Query1->addField(QStringLiteral("CONVENIO"), FieldType::Integer).displayLabel = QStringLiteral("Codigo");
    Query1->addField(QStringLiteral("A_NOME"), FieldType::String, 40).displayLabel = QStringLiteral("Nome do Convênio");
    Query1->addField(QStringLiteral("LIBERADO"), FieldType::String, 1).displayLabel = QStringLiteral("Situação");
    Query1->addField(QStringLiteral("ANS"), FieldType::String, 6).displayLabel = QStringLiteral("Codigo ANS");
    // A complete statement without parameters, so Show can open the list before reinicia has run
    // for the first time.
    Query1->sql().setLines({selecaoConvenio, QStringLiteral("WHERE A_NOME >= 'A' AND ") + ativos, ordemConvenio});
    TabQ = new db::DataSet(banco, transacao, this);
    DataSource->setDataSet(Query1);

    // The logo is drawn in the column of LIBERADO, which is the name logo() tests for; Cartao
    // answers for A_NOME.
    Grade->addColumn(QStringLiteral("LIBERADO"), QStringLiteral("Logo"), 90);
    Grade->addColumn(QStringLiteral("A_NOME"), {}, 460);
    Grade->cartao = [this](int linha, const QString& campo, bool atual) { return Cartao(linha, campo, atual); };
    Grade->figura = [this](int linha, const QString& campo) { return logo(linha, campo); };
    alturas();

    TeclaInicial.clear();
    ui::connect(LimparConsulta, &QPushButton::clicked, this, [this] { LimparConsultaClick(); });
    ui::connect(w_Ativos, &QCheckBox::clicked, this, [this] { w_AtivosClick(); });
    // The focus test keeps a reload during typing from overwriting the box: the focus is then in
    // w_Busca and the scroll is ignored.
    Query1->afterScroll = [this](db::DataSet&) {
        if (Grade->hasFocus())
            LinhaMudou();
    };
}

TConsultaConvenio::~TConsultaConvenio()
{
    if (ConsultaConvenio == this)
        ConsultaConvenio = nullptr;
}

void TConsultaConvenio::alturas()
{
    Grade->alturaLinhas(48);
    Grade->alturaTitulo(20);
}

QString TConsultaConvenio::condicaoAtivos() const
{
    // Begins with AND, so it has to follow a WHERE line that already holds a condition.
    return w_Ativos->isChecked() ? QStringLiteral(" AND ") + ativos : QString();
}

int TConsultaConvenio::Show()
{
    DBGrid1->setRowSelect(true);
    Query1->reopen();
    return ui::Modal::exec(*this);
}

int TConsultaConvenio::ShowModalParts()
{
    DBGrid1->setRowSelect(true);
    return ui::Modal::exec(*this);
}

int TConsultaConvenio::CodigoConv()
{
    if (!Query1->active())
        return 0;
    // The code is read before the close; a second call finds the list closed and returns 0.
    const int codigo = Query1->isEmpty() ? 0 : Query1->field(QStringLiteral("CONVENIO")).asInteger();
    Query1->close();
    return codigo;
}

void TConsultaConvenio::reinicia()
{
    const QStringList linhas{selecaoConvenio, QStringLiteral("WHERE A_NOME >= CAST(:BUSCA AS VARCHAR(200))") + condicaoAtivos(), ordemConvenio};
    const QVariantMap parametros{{QStringLiteral("BUSCA"), QStringLiteral("A")}};
    trocaLista(*Query1, linhas, parametros);
    // Remembered after the opening, so a statement that failed to open is not taken for the one
    // shown.
    filtroAtual_ = linhas.join(QLatin1Char('\n'));
    parametrosAtuais_ = parametros;
}

void TConsultaConvenio::FormActivate()
{
    textoInicial(TeclaInicial);
    reinicia();
    // A start text waits for the user's first key or Enter.
    Busca.Reinicia();
    alturas();
}

void TConsultaConvenio::aoFechar()
{
    // A start text serves one showing; kept, it would be written into the box again at the next.
    TeclaInicial.clear();
}

void TConsultaConvenio::Pesquisa()
{
    const TermoBusca termo = MontaTermoBusca(w_Busca->text(), w_BuscaParcial->isChecked());
    const QStringList linhas{selecaoConvenio,
                             QStringLiteral("WHERE UPPER(A_NOME) %1 CAST(:BUSCA AS VARCHAR(200))").arg(termo.operador()) + condicaoAtivos(),
                             ordemConvenio};
    const QVariantMap parametros{{QStringLiteral("BUSCA"), termo.padrao}};
    const QString filtro = linhas.join(QLatin1Char('\n'));
    // CodigoConv closes the list without touching the remembered filter, so the active() test is
    // what lets the same search load again.
    if (filtro == filtroAtual_ && parametros == parametrosAtuais_ && Query1->active())
        return;
    trocaLista(*Query1, linhas, parametros);
    filtroAtual_ = filtro;
    parametrosAtuais_ = parametros;
    Busca.Reinicia();
    alturas();
}

void TConsultaConvenio::LimparConsultaClick()
{
    w_Busca->clear();
    w_Busca->setFocus();
}

void TConsultaConvenio::w_AtivosClick()
{
    // Reads the new state of w_Ativos through condicaoAtivos. Emptying a filled box afterwards
    // restarts the pause, so a search with the empty text follows.
    reinicia();
    w_Busca->clear();
    alturas();
}

void TConsultaConvenio::NomeAnterior()
{
    TabQ->close();
    // Descending order with FIRST 1 gives the nearest smaller name: among ALFA, BETA and GAMA, the
    // text GAMA yields BETA. The lines are rebuilt on each call because the w_Ativos tick may have
    // changed.
    TabQ->sql().setLines({QStringLiteral("SELECT FIRST 1 A_NOME FROM CONVENIO"),
                          QStringLiteral("WHERE A_NOME < CAST(:NOME AS VARCHAR(200))") + condicaoAtivos(), QStringLiteral("ORDER BY A_NOME DESC")});
    TabQ->param(QStringLiteral("NOME")).setValue(w_Busca->text().trimmed());
    escreveNomeAnterior(*TabQ);
}

void TConsultaConvenio::LinhaMudou()
{
    linhaSegueBusca(*Query1, w_BuscaParcial->isChecked());
    // A card's colour depends on whether its row is current, so the row just left has to be
    // redrawn as well.
    Grade->viewport()->update();
}

bool TConsultaConvenio::teclaGrade(QKeyEvent* event)
{
    if (!pedeNomeAnterior(*event, *Query1, w_BuscaParcial->isChecked()))
        return false;
    NomeAnterior();
    return true;
}

QList<LinhaCartao> TConsultaConvenio::Cartao(int linha, const QString& campo, bool atual)
{
    QList<LinhaCartao> linhas;
    if (campo != QLatin1String("A_NOME"))
        return linhas;
    Query1->readDisplayRow(linha, [&] {
        const QString liberado = Query1->field(QStringLiteral("LIBERADO")).asString();
        QColor cor = atual ? QColor(Qt::white) : QColor(Qt::black);
        QString situacao = QStringLiteral("Situação: NORMAL");
        // Blocked (B) and cancelled (C) plans keep their colour on the current row too; any other
        // value, null included, reads as NORMAL.
        if (liberado == QLatin1String("B")) {
            cor = Qt::red;
            situacao = QStringLiteral("Situação: BLOQUEADO TEMPORARIAMENTE");
        } else if (liberado == QLatin1String("C")) {
            cor = QColor(0x80, 0x00, 0x80);
            situacao = QStringLiteral("Situação: NÃO TEM MAIS VINCULO (CANCELADO)");
        }
        // The offsets 0, 16 and 32 divide the 48-pixel row set in alturas into three lines.
        linhas << LinhaCartao{Query1->field(QStringLiteral("A_NOME")).asString(), 0, 11, true, cor};
        linhas << LinhaCartao{QStringLiteral("Codigo:") + Query1->field(QStringLiteral("CONVENIO")).asString() +
                                  QStringLiteral("  / Codigo ANS:") + Query1->field(QStringLiteral("ANS")).asString(),
                              16, 11, false, cor};
        linhas << LinhaCartao{situacao, 32, 9, false, cor};
    });
    return linhas;
}

QImage TConsultaConvenio::logo(int linha, const QString& campo)
{
    if (campo != QLatin1String("LIBERADO"))
        return {};
    QImage img;
    Query1->readDisplayRow(linha, [&] {
        const QByteArray dados = Query1->field(QStringLiteral("LOGOMARCA")).asBytes();
        // A plan without a logo, or with bytes QImage cannot decode, gives a null image.
        if (!dados.isEmpty())
            img = QImage::fromData(dados);
    });
    return img;
}
