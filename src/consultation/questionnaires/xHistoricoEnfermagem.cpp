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

class CliqueSecao : public QObject {
public:
    explicit CliqueSecao(QObject* dono) : QObject(dono) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease) {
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

QWidget* conteudoDe(QScrollArea* area)
{
    QWidget* w = area->widget();
    if (!w) {
        w = new QWidget;
        area->setWidget(w);
        area->setWidgetResizable(true);
    }
    if (!w->layout()) {
        auto* coluna = new QVBoxLayout(w);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(0);
        coluna->addStretch(1);
    }
    return w;
}

void liberaConstruidos(QWidget* formulario)
{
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
    return ok && grupo > 0 ? grupo : 52;
}

void MontaHistoricoEnfermagem(HospedeHistoricoEnfermagem& host)
{
    using namespace WS_UNIDADE;
    const QList<QAbstractButton*> nav = host.BotoesNavegacao();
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
    struct Secao {
        int id;
        QString descricao;
    };
    std::vector<Secao> secoes;
    {
        db::Statement q(banco, transacao);
        q.setSql(QStringLiteral("SELECT ID_PRONT_GRUPO, GRUPO_DESCRICAO FROM PRONTUARIO_GRUPO\n"
                                "WHERE ID_PRONT_GRUPO_PAI = :GRUPO ORDER BY GRUPO_ORDEM DESC"));
        q.param(QStringLiteral("GRUPO")).setValue(GrupoHistoricoEnfermagem());
        q.execute();
        while (q.next())
            secoes.push_back({q.value(0).toInt(), q.value(1).toString()});
    }

    QWidget* conteudo = conteudoDe(host.ScrollDados());
    auto* coluna = static_cast<QVBoxLayout*>(conteudo->layout());
    const bool mestre = Dados->UsuarioLogado() == 1;
    db::DataSet& respostas = host.Respostas();
    CaixaSecaoFicha caixa;
    for (size_t n = 0; n < secoes.size(); ++n) {
        const Secao& s = secoes[n];
        const bool ok = ui::guarded([&] {
            if (n == 0) {
                caixa = CriaCaixaSecao(conteudo, s.id, s.descricao, 1);
                marca(caixa.caixa);
                marca(caixa.cabecalho);
                caixa.cabecalho->installEventFilter(new CliqueSecao(caixa.cabecalho));
                coluna->insertWidget(coluna->count() - 1, caixa.caixa);
            }
            db::Statement q(banco, transacao);
            q.setSql(QStringLiteral("SELECT ID_PRONT_PERG, PRONT_PERG_TIPO, PRONT_PERG_DESCRICAO, USER1,\n"
                                    "COALESCE(ALTURA, 180), COALESCE(LARGURA, 120), COALESCE(TOPO, 1),\n"
                                    "COALESCE(ESQUERDO, 1), RESPOSTAPADRAO, COALESCE(OBRIGATORIO, 'N'), LARGURA\n"
                                    "FROM PRONTUARIO_PERGUNTA WHERE PRONT_PERG_GRUPO = :GRUPO ORDER BY PRONT_PERG_ORDEM"));
            q.param(QStringLiteral("GRUPO")).setValue(s.id);
            q.execute();
            std::vector<PerguntaFicha> perguntas;
            while (q.next()) {
                PerguntaFicha p;
                p.id = q.value(0).toInt();
                p.tipo = q.value(1).toString().trimmed();
                p.descricao = q.value(2).toString();
                p.altura = q.value(4).toInt();
                p.largura = q.value(5).toInt();
                p.topo = q.value(6).toInt();
                p.esquerdo = q.value(7).toInt();
                p.obrigatorio = q.value(9).toString().trimmed() == QLatin1String("S");
                p.larguraColuna = q.value(10).isNull() ? 0 : q.value(10).toInt();
                perguntas.push_back(p);
            }
            for (const PerguntaFicha& p : perguntas) {
                if (!TipoPerguntaConhecido(p.tipo))
                    continue;
                cmd.IncluiPerguntaSQL(p);
                if (db::Field* campo = CriaCampoPergunta(tabela, p))
                    campo->origin = cmd.tabela + QStringLiteral(".") + p.coluna();
                QStringList opcoes;
                if (p.tipo == QLatin1String("R") || p.tipo == QLatin1String("L")) {
                    respostas.close();
                    respostas.param(QStringLiteral("ID_PRONT_PERG")).setValue(p.id);
                    respostas.open();
                    for (respostas.first(); !respostas.eof(); respostas.next())
                        opcoes << respostas.field(QStringLiteral("PRONT_RESPOSTA")).asString().trimmed();
                    respostas.close();
                }
                const ControlesPergunta c = CriaControlesPergunta(caixa.caixa, p, host.hDataSource(), opcoes);
                marca(c.rotulo);
                marca(c.entrada);
                if (mestre && c.entrada)
                    host.LigaEntrada(c.entrada);
            }
            GuardaAlturaSecao(caixa);
            if (n == 0)
                RecolheSecaoFicha(caixa.cabecalho);
        });
        if (!ok)
            ui::Dialogs::error(QStringLiteral("Erro"));
    }

    if (cmd.tabela.isEmpty())
        return;
    cmd.aplica(tabela);
    tabela.param(QStringLiteral("CODIGOCPS")).setValue(0);
    tabela.open();
    host.AbreTabelaFicha(host.AtendimentoAtual());
    if (QWidget* texto = host.DBText1())
        texto->update();
}
