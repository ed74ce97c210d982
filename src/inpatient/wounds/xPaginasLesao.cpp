#include "inpatient/wounds/xPaginasLesao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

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

    const char* grupoAtual = "";
    QGridLayout* grade = nullptr;
    int marcas = 0;   // check boxes placed in the current box's row
    const auto novaLinha = [&] { return grade->rowCount(); };
    for (const CampoCatalogoLesao& c : CatalogoLesao()) {
        if (int(c.pagina) != pagina)
            continue;
        const bool mesmoGrupo = grade && ((!c.grupo && !grupoAtual) || (c.grupo && grupoAtual && qstrcmp(c.grupo, grupoAtual) == 0));
        if (!mesmoGrupo) {
            QWidget* caixa = nullptr;
            if (c.grupo) {
                const QString titulo = QString::fromUtf8(c.grupo);
                auto* g = new QGroupBox(titulo);
                g->setObjectName(u::nomeGrupo(titulo));
                grupos_.insert(g->objectName(), g);
                caixa = g;
            } else {
                caixa = new QWidget;
            }
            grade = new QGridLayout(caixa);
            v->addWidget(caixa);
            grupoAtual = c.grupo;
            marcas = 0;
        }
        const QString coluna = QString::fromLatin1(c.coluna);
        const QString legenda = QString::fromUtf8(c.legenda);
        QWidget* controle = nullptr;
        switch (c.tipo) {
        case TipoCampoLesao::Marca: {
            controle = new ui::DBCheckBox(legenda, lesoes_, coluna);
            const int linha = marcas == 0 ? novaLinha() : grade->rowCount() - 1;
            grade->addWidget(controle, linha, marcas);
            marcas = (marcas + 1) % u::ColunasMarcas;
            break;
        }
        case TipoCampoLesao::Escolha: {
            auto* g = new ui::DBRadioGroup(legenda);
            QStringList legendas, codigos;
            for (const OpcaoLesao& o : c.listaOpcoes()) {
                codigos << o.codigo;
                legendas << o.legenda;
            }
            g->setItems(legendas, codigos);
            g->setColumns(u::colunasEscolha(c));
            g->bind(lesoes_, coluna);
            escolhas_.append(g);
            grupos_.insert(c.nomeComponente(), g);
            controle = g;
            grade->addWidget(controle, novaLinha(), 0, 1, u::ColunasMarcas);
            marcas = 0;
            break;
        }
        case TipoCampoLesao::Quantidade:
        case TipoCampoLesao::Texto: {
            const int linha = novaLinha();
            if (!legenda.isEmpty()) {
                auto* r = new QLabel(legenda);
                rotulos_.insert(coluna, r);
                grade->addWidget(r, linha, 0);
            }
            controle = new ui::DBEdit(lesoes_, coluna);
            // Beside its caption the box takes the rest of the row: in the middle column alone
            // it would widen that column of check boxes past a laptop's screen.
            grade->addWidget(controle, linha, legenda.isEmpty() ? 0 : 1, 1,
                             legenda.isEmpty() ? u::ColunasMarcas : u::ColunasMarcas - 1);
            marcas = 0;
            break;
        }
        case TipoCampoLesao::Memo:
            controle = new ui::DBMemo(lesoes_, coluna);
            grade->addWidget(controle, novaLinha(), 0, 1, u::ColunasMarcas);
            marcas = 0;
            break;
        }
        controle->setObjectName(c.nomeComponente());
        if (opcoes_.somenteLeitura)
            if (auto* dc = dynamic_cast<ui::DataControl*>(controle))
                dc->setDataReadOnly(true);
        controles_.insert(coluna, controle);
    }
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
