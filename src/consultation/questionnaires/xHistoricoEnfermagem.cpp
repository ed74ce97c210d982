/*
 * Rebuilds the nursing history page from the stored questionnaire definitions. The previous build
 * is found by its tag and deleted, and the host's sheet dataset is closed and loses its fields.
 * One pass over the sections then adds, question by question, a part of the SQL, a field and the
 * controls. The statements reach the dataset only after that pass, so it is opened last, first on
 * attendance 0 and then on the current one through the host.
 */
#include "consultation/questionnaires/xHistoricoEnfermagem.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/xControlesFicha.h"
#include "data/xDados.h"
#include "data/xNomeTabelaModelo.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// What the builder makes carries this tag and is freed by the next build.
const char* const Tag = "Tag";
const int TagConstruido = 99;

// Its parent is the header it watches, so a rebuild that deletes the header frees the filter too.
class CliqueSecao : public QObject {
public:
    explicit CliqueSecao(QObject* dono) : QObject(dono) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease) {
            // The filter is installed on section headers only, so alvo is a widget and the cast
            // holds.
            ui::guarded([&] { AlternaSecaoFicha(static_cast<QWidget*>(alvo)); });
            return true;
        }
        return QObject::eventFilter(alvo, evento);
    }
};

void marca(QObject* o)
{
    if (o)
        o->setProperty(Tag, TagConstruido);
}

void liberaConstruidos(QWidget* formulario)
{
    // The search starts again after each deletion: deleting a box also destroys the tagged labels
    // and inputs inside it, so a list taken earlier would hold dangling pointers. The loop ends
    // when no tagged object is left.
    for (;;) {
        QObject* alvo = nullptr;
        for (QObject* c : formulario->findChildren<QObject*>()) {
            if (c->property(Tag).toInt() == TagConstruido) {
                alvo = c;
                break;
            }
        }
        if (!alvo)
            return;
        try {
            delete alvo;   // a box takes its contents along
        } catch (...) {
            ui::Dialogs::error(QStringLiteral("Não foi possivel excluir objeto da memoria"));
            return;
        }
    }
}

}  // namespace WS_UNIDADE
}  // namespace

QString ModeloHistoricoEnfermagem()
{
    return QStringLiteral("HISTORICO DE ENFERMAGEM");
}

int GrupoHistoricoEnfermagem()
{
    QString valor;
    BuscaParametro(QStringLiteral("GrupoHistoricoEnfermagem"), valor);
    bool ok = false;
    const int grupo = valor.trimmed().toInt(&ok);
    // " 60 " gives 60, while "", "abc", "0" and "-3" fall back to 52.
    return ok && grupo > 0 ? grupo : 52;
}

void MontaHistoricoEnfermagem(HospedeHistoricoEnfermagem& host)
{
    using namespace WS_UNIDADE;
    const QList<QAbstractButton*> nav = host.BotoesNavegacao();
    // The buttons are handed over by position, so a list of any other size is skipped whole.
    if (nav.size() == 4)
        CarregaBotoesNavegacao(nav[0], nav[1], nav[2], nav[3], nullptr, nullptr, nullptr, nullptr, nullptr);
    host.AtivaPaginaEnfermagem();
    liberaConstruidos(host.Formulario());

    db::DataSet& tabela = host.TabelaBanco();
    tabela.close();
    ComandosFicha cmd;
    cmd.tabela = NomeTabelaModelo(ModeloHistoricoEnfermagem());
    tabela.clearFields();
    CriaCamposBase(tabela, cmd.tabela);

    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* transacao = Dados->conexoes().TransFatura;
    const std::vector<SecaoFicha> secoes = SecoesDaFicha(banco, transacao, GrupoHistoricoEnfermagem());

    QWidget* conteudo = ConteudoDaFicha(host.ScrollDados());
    auto* coluna = static_cast<QVBoxLayout*>(conteudo->layout());
    const bool mestre = Dados->UsuarioLogado() == 1;
    db::DataSet& respostas = host.Respostas();
    CaixaSecaoFicha caixa;
    for (size_t n = 0; n < secoes.size(); ++n) {
        const SecaoFicha& s = secoes[n];
        const bool ok = ui::guarded([&] {
            // The box is created for the first section only; later sections add their questions to
            // the same one.
            if (n == 0) {
                caixa = CriaCaixaSecao(conteudo, s.id, s.descricao, 1);
                marca(caixa.caixa);
                marca(caixa.cabecalho);
                caixa.cabecalho->installEventFilter(new CliqueSecao(caixa.cabecalho));
                // Goes in just before the layout's last item, which therefore stays at the bottom.
                coluna->insertWidget(coluna->count() - 1, caixa.caixa);
            }
            const std::vector<PerguntaFicha> perguntas = PerguntasDaSecao(banco, transacao, s.id);
            for (const PerguntaFicha& p : perguntas) {
                // A question of unknown type gets no column in the SQL, no field and no input.
                if (!TipoPerguntaConhecido(p.tipo))
                    continue;
                cmd.IncluiPerguntaSQL(p);
                if (db::Field* campo = CriaCampoPergunta(tabela, p))
                    campo->origin = cmd.tabela + QStringLiteral(".") + p.coluna();
                const ControlesPergunta c =
                    CriaControlesPergunta(caixa.caixa, p, host.hDataSource(), OpcoesDaPergunta(respostas, p));
                marca(c.rotulo);
                marca(c.entrada);
                if (mestre && c.entrada)
                    host.LigaEntrada(c.entrada);
            }
            GuardaAlturaSecao(caixa);
            if (n == 0)
                RecolheSecaoFicha(caixa.cabecalho);
        });
        // A section that fails costs only its own remaining questions; the loop goes on with the
        // next one.
        if (!ok)
            ui::Dialogs::error(QStringLiteral("Erro"));
    }

    // Without a table name there is nothing to select from, so the dataset stays closed.
    if (cmd.tabela.isEmpty())
        return;
    cmd.aplica(tabela);
    tabela.param(QStringLiteral("CODIGOCPS")).setValue(0);
    tabela.open();
    host.AbreTabelaFicha(host.AtendimentoAtual());
    if (QWidget* texto = host.DBText1())
        texto->update();
}
