#include "inpatient/wounds/xPaginasLesao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QFontMetrics>
#include <algorithm>

#include "inpatient/wounds/xCatalogoLesao.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"

namespace {
namespace WS_UNIDADE {

using wounds::CampoCatalogoLesao;
using wounds::PaginaLesao;
using wounds::TipoCampoLesao;

constexpr int ColunasMarcas = 3;
// The room a page's boxes have beside the body map and the lesion list, on the desk of a
// 1366-px screen with the page's vertical scroll bar showing: a box asks for no more, so
// that the page scrolls only downwards.
constexpr int LarguraPagina = 590;

// Room an option's caption leaves for the box's frame, the choice's frame and its button.
constexpr int MolduraEscolha = 70;

// An option's caption broken between words onto lines of at most `largura` px: a
// choice's longest options would otherwise ask for more than the page has.
QString quebraLegenda(const QString& legenda, const QFontMetrics& fm, int largura)
{
    if (fm.horizontalAdvance(legenda) <= largura)
        return legenda;
    QStringList linhas;
    QString linha;
    for (const QString& palavra : legenda.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString junta = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
        if (!linha.isEmpty() && fm.horizontalAdvance(junta) > largura) {
            linhas << linha;
            linha = palavra;
        } else {
            linha = junta;
        }
    }
    linhas << linha;
    return linhas.join(QLatin1Char('\n'));
}

// A control of a box with its caption label (quantities and texts) and, for a choice, the
// columns its options take.
struct Peca {
    QWidget* controle;
    QLabel* rotulo;
    TipoCampoLesao tipo;
    int colunas;
};

// The box's controls on a fresh grid, in their order: check boxes side by side, `colunas`
// to a row; a choice or a memo on a row of its own; a quantity or a text beside its
// caption, over the rest of the row.
void dispoe(QWidget* caixa, const QList<Peca>& pecas, int colunas)
{
    delete caixa->layout();
    auto* grade = new QGridLayout(caixa);
    int linha = -1;
    int marcas = 0;   // check boxes placed in the current row
    for (const Peca& p : pecas) {
        if (p.tipo != TipoCampoLesao::Marca || marcas == 0)
            ++linha;
        switch (p.tipo) {
        case TipoCampoLesao::Marca:
            grade->addWidget(p.controle, linha, marcas);
            marcas = (marcas + 1) % colunas;
            continue;
        case TipoCampoLesao::Escolha:
        case TipoCampoLesao::Memo:
            grade->addWidget(p.controle, linha, 0, 1, colunas);
            break;
        case TipoCampoLesao::Quantidade:
        case TipoCampoLesao::Texto:
            if (p.rotulo)
                grade->addWidget(p.rotulo, linha, 0);
            // Beside its caption the box takes the rest of the row: in the middle column alone
            // it would widen that column of check boxes.
            grade->addWidget(p.controle, linha, p.rotulo ? 1 : 0, 1, std::max(1, p.rotulo ? colunas - 1 : colunas));
            break;
        }
        marcas = 0;
    }
}

// Lays the box out within `limite` px where it can: while it asks for more, its widest
// part gives way, a choice by one column of options, or the rows of check boxes by one
// column, until every part stands in one column.
void ajustaCaixa(QWidget* caixa, QList<Peca>& pecas, int limite)
{
    int colunas = ColunasMarcas;
    for (;;) {
        dispoe(caixa, pecas, colunas);
        if (caixa->minimumSizeHint().width() <= limite)
            return;
        int marcas = 0;
        for (const Peca& p : pecas)
            if (p.tipo == TipoCampoLesao::Marca)
                marcas = std::max(marcas, p.controle->minimumSizeHint().expandedTo(p.controle->sizeHint()).width());
        marcas *= colunas;
        Peca* escolha = nullptr;
        for (Peca& p : pecas)
            if (p.tipo == TipoCampoLesao::Escolha && p.colunas > 1 &&
                (!escolha || p.controle->minimumSizeHint().width() > escolha->controle->minimumSizeHint().width()))
                escolha = &p;
        const bool marcasCedem = colunas > 1 && marcas > 0;
        if (escolha && (!marcasCedem || escolha->controle->minimumSizeHint().width() >= marcas))
            static_cast<ui::DBRadioGroup*>(escolha->controle)->setColumns(--escolha->colunas);
        else if (marcasCedem)
            --colunas;
        else
            return;
    }
}

// The boxes a screen's rules reach by name; the others are named by their caption.
QString nomeGrupo(const QString& titulo)
{
    if (titulo == QStringLiteral("Característica do Estoma"))
        return QStringLiteral("GrupoCaractEstoma");
    if (titulo == QStringLiteral("Prescrição do Estoma"))
        return QStringLiteral("GrupoPrescEstoma");
    return titulo.trimmed();
}

int colunasEscolha(const CampoCatalogoLesao& c)
{
    const auto n = c.listaOpcoes().size();
    int maior = 0;
    for (const wounds::OpcaoLesao& o : c.listaOpcoes())
        maior = std::max(maior, int(o.legenda.size()));
    if (maior > 45)
        return 1;
    return n <= 4 ? int(n) : 3;
}

// Each dependent control with the flag that governs it.
struct Dependencia {
    const char* marca;
    const char* dependente;
    bool visibilidade;   // false: enabled state
};

const Dependencia dependencias[] = {
    {"TLQUEIMADURA", "ETIOLOGIA", true},    {"TLQUEIMADURA", "GRAU_QUEIMADURA", true},
    {"TLTRAUMATICA", "TRAUMATICA", true},   {"TLULCERAP", "ULCERAPRESSAO", true},
    {"TLPDIABETICO", "PEDIABETICO", true},  {"TLVASCULOGENICA", "VASCULOGENICA", true},
    {"TLOSTOMIA", "OSTOMIA", true},         {"ASPOUTRO", "ASPOUTROEDIT", false},
    {"PPERIOSTOUTROS", "PPERIOSTOUTROEDIT", false},
};

}  // namespace WS_UNIDADE
}  // namespace

namespace wounds {

PaginasLesao::PaginasLesao(db::DataSource* lesoes, const OpcoesPaginasLesao& opcoes, QWidget* parent)
    : QTabWidget(parent), lesoes_(lesoes), opcoes_(opcoes)
{
    setObjectName(opcoes.nome);
    addTab(criaPagina(int(PaginaLesao::Tipo)), QStringLiteral("Tipo de Lesão"));
    addTab(criaPagina(int(PaginaLesao::Caracteristica)), QStringLiteral("Caracteristica da Lesão"));
    addTab(criaPagina(int(PaginaLesao::Prescricao)), QStringLiteral("Prescrição"));
    addTab(criaPagina(int(PaginaLesao::Observacao)), opcoes.tituloObservacao);
}

QWidget* PaginasLesao::criaPagina(int pagina)
{
    namespace u = WS_UNIDADE;
    auto* rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    auto* conteudo = new QWidget;
    rolagem->setWidget(conteudo);
    auto* v = new QVBoxLayout(conteudo);
    const QMargins margens = v->contentsMargins();
    const int limite = u::LarguraPagina - margens.left() - margens.right();

    QWidget* caixa = nullptr;
    const char* grupoAtual = "";
    QList<u::Peca> pecas;
    const auto fechaCaixa = [&] {
        if (caixa)
            u::ajustaCaixa(caixa, pecas, limite);
        pecas.clear();
    };
    for (const CampoCatalogoLesao& c : CatalogoLesao()) {
        if (int(c.pagina) != pagina)
            continue;
        const bool mesmoGrupo = caixa && ((!c.grupo && !grupoAtual) || (c.grupo && grupoAtual && qstrcmp(c.grupo, grupoAtual) == 0));
        if (!mesmoGrupo) {
            fechaCaixa();
            if (c.grupo) {
                const QString titulo = QString::fromUtf8(c.grupo);
                auto* g = new QGroupBox(titulo);
                g->setObjectName(u::nomeGrupo(titulo));
                grupos_.insert(g->objectName(), g);
                caixa = g;
            } else {
                caixa = new QWidget;
            }
            v->addWidget(caixa);
            grupoAtual = c.grupo;
        }
        const QString coluna = QString::fromLatin1(c.coluna);
        const QString legenda = QString::fromUtf8(c.legenda);
        QWidget* controle = nullptr;
        QLabel* rotulo = nullptr;
        int colunasEscolha = 0;
        switch (c.tipo) {
        case TipoCampoLesao::Marca:
            controle = new ui::DBCheckBox(legenda, lesoes_, coluna, caixa);
            break;
        case TipoCampoLesao::Escolha: {
            auto* g = new ui::DBRadioGroup(legenda, caixa);
            QStringList legendas, codigos;
            for (const OpcaoLesao& o : c.listaOpcoes()) {
                codigos << o.codigo;
                legendas << u::quebraLegenda(o.legenda, g->fontMetrics(), limite - u::MolduraEscolha);
            }
            g->setItems(legendas, codigos);
            colunasEscolha = u::colunasEscolha(c);
            g->setColumns(colunasEscolha);
            g->bind(lesoes_, coluna);
            escolhas_.append(g);
            grupos_.insert(c.nomeComponente(), g);
            controle = g;
            break;
        }
        case TipoCampoLesao::Quantidade:
        case TipoCampoLesao::Texto:
            if (!legenda.isEmpty()) {
                rotulo = new QLabel(legenda, caixa);
                rotulos_.insert(coluna, rotulo);
            }
            controle = new ui::DBEdit(lesoes_, coluna, caixa);
            break;
        case TipoCampoLesao::Memo:
            controle = new ui::DBMemo(lesoes_, coluna, caixa);
            break;
        }
        pecas.append({controle, rotulo, c.tipo, colunasEscolha});
        controle->setObjectName(c.nomeComponente());
        if (opcoes_.somenteLeitura)
            if (auto* dc = dynamic_cast<ui::DataControl*>(controle))
                dc->setDataReadOnly(true);
        controles_.insert(coluna, controle);
    }
    fechaCaixa();
    if (pagina != int(PaginaLesao::Observacao))
        v->addStretch(1);
    return rolagem;
}

bool PaginasLesao::marcado(const char* coluna) const
{
    db::DataSet* d = lesoes_ ? lesoes_->dataSet() : nullptr;
    if (!d || d->state() == db::State::Inactive || (d->isEmpty() && d->state() != db::State::Insert))
        return false;
    db::Field* f = d->findField(QString::fromLatin1(coluna));
    return f && f->asString() == QLatin1String("S");
}

void PaginasLesao::estadoInicial()
{
    for (const WS_UNIDADE::Dependencia& dep : WS_UNIDADE::dependencias) {
        QWidget* w = controle(QString::fromLatin1(dep.dependente));
        if (dep.visibilidade)
            w->setVisible(QLatin1String(dep.marca) == QLatin1String("TLOSTOMIA"));
        else
            w->setEnabled(true);
    }
    grupo(QStringLiteral("GrupoCaractEstoma"))->setVisible(true);
    grupo(QStringLiteral("GrupoPrescEstoma"))->setVisible(true);
    controle(QStringLiteral("TIPOSOLUCAO"))->setEnabled(false);
    controle(QStringLiteral("QUANTSOLUCAO"))->setEnabled(false);
}

void PaginasLesao::aplicaDependencias()
{
    for (const WS_UNIDADE::Dependencia& dep : WS_UNIDADE::dependencias) {
        QWidget* w = controle(QString::fromLatin1(dep.dependente));
        const bool m = marcado(dep.marca);
        if (dep.visibilidade)
            w->setVisible(m);
        else
            w->setEnabled(m);
    }
    const bool estoma = marcado("TLOSTOMIA");
    grupo(QStringLiteral("GrupoCaractEstoma"))->setVisible(estoma);
    grupo(QStringLiteral("GrupoPrescEstoma"))->setVisible(estoma);
    const bool soro = marcado("SLSOROFISI");
    const bool limpeza = soro || marcado("SLPROTOSAN");
    controle(QStringLiteral("TIPOSOLUCAO"))->setEnabled(limpeza);
    controle(QStringLiteral("QUANTSOLUCAO"))->setEnabled(limpeza);
    for (const char* c : {"TIPOSOLUCAO", "QUANTSOLUCAO"})
        controle(QString::fromLatin1(c))->setVisible(soro);
    rotulo(QStringLiteral("QUANTSOLUCAO"))->setVisible(soro);
    // The size only applies to the plate.
    db::DataSet* d = lesoes_ ? lesoes_->dataSet() : nullptr;
    const bool placa = d && d->state() != db::State::Inactive && !(d->isEmpty() && d->state() != db::State::Insert) &&
                       d->field(QStringLiteral("ALGINATOS")).asString() == QLatin1String("1");
    controle(QStringLiteral("ALGINATOSTAMANHO"))->setVisible(placa);
}

}  // namespace wounds
