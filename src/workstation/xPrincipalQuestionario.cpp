// The sheet of a record group built at run time from its definitions: one box per
// section, one labelled input per question, the answer fields and the statements of the
// sheet's dataset on the group's answer table. The sheet form is reached through its
// interface (xFichaQuestionario.h); the fields and inputs come from the sheets' factory.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xControlesFicha.h"
#include "data/xDados.h"
#include "data/xNomeTabelaModelo.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "data/xFichaQuestionario.h"
#include "workstation/xPrincipal.h"

namespace {
namespace WS_UNIDADE {

// The builder's own components carry the tag 0 and are freed by the next build; the
// form's components carry 1 (Qt's inner objects carry none and are never touched).
const char* const Tag = "Tag";
// The expanded height of a section, kept by its box and its header.
const char* const AlturaExpandida = "AlturaExpandida";
const int AlturaRecolhida = 25;

const QString SemTabela = QStringLiteral("Não foi possivel abrir a tabela da ficha no sistema");

void marca(QObject* o)
{
    o->setProperty(Tag, 0);
}

// A click on a section's header collapses or expands it.
class CliqueCabecalho : public QObject {
public:
    CliqueCabecalho(QLabel* cabecalho, TPrincipal* principal) : QObject(cabecalho), principal_(principal) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease) {
            auto* cabecalho = static_cast<QWidget*>(alvo);
            ui::guarded([&] { principal_->ColapsarClick(cabecalho); });
            return true;
        }
        return QObject::eventFilter(alvo, evento);
    }

private:
    TPrincipal* principal_;
};

}  // namespace WS_UNIDADE
}  // namespace

void TPrincipal::MontaFichaProntuario(int grupo)
{
    using namespace WS_UNIDADE;
    FichaQuestionario* ficha = FichaProntuario().Instancia ? FichaProntuario().Instancia() : nullptr;
    if (!ficha)
        return;
    QWidget* formulario = ficha->Formulario();
    w_Arquivos->show();
    ficha->PageControl1()->setCurrentIndex(0);

    // What the previous build made, from the first component again after every one freed
    // (freeing a box takes its contents along).
    for (;;) {
        const QList<QObject*> componentes = formulario->findChildren<QObject*>();
        QString nome;
        for (int i = 0; i < componentes.size() && nome.isEmpty(); ++i) {
            try {
                QObject* c = componentes.at(i);
                const QVariant tag = c->property(Tag);
                if (tag.isValid() && tag.toInt() != 1 && !c->objectName().isEmpty())
                    nome = c->objectName();
            } catch (...) {
                ui::Dialogs::error(QStringLiteral("Erro ao Liberar Componentes:") + QString::number(i) +
                                   componentes.at(i)->objectName());
            }
        }
        if (nome.isEmpty())
            break;
        FreeComponentebyName(nome);
        if (formulario->findChild<QObject*>(nome))
            break;   // reported by FreeComponentebyName; the build goes on
    }

    const bool mestre = UsuarioEmUso == QLatin1String("1");
    ficha->ExibirPropriedades()->setVisible(mestre);

    db::DataSet& tabela = ficha->TabelaBanco();
    tabela.clearFields();
    for (db::SqlText* s : {&tabela.sql(), &tabela.refreshSql(), &tabela.insertSql(), &tabela.modifySql(),
                           &tabela.deleteSql(), &ficha->ExecSQL()})
        s->clear();
    ComandosFicha cmd;
    cmd.tabela = NomeTabelaModelo(formulario->windowTitle());
    if (cmd.tabela.isEmpty()) {
        // A title that makes no plain table name reaches no statement.
        w_Arquivos->clear();
        w_Arquivos->hide();
        ui::Dialogs::information(SemTabela);
        return;
    }

    CriaCamposBase(tabela);

    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* transacao = Dados->conexoes().TransFatura;
    const std::vector<SecaoFicha> secoes = SecoesDaFicha(banco, transacao, grupo);

    QWidget* conteudo = ConteudoDaFicha(ficha->ScrollDados());
    auto* coluna = static_cast<QVBoxLayout*>(conteudo->layout());
    db::DataSet& respostas = ficha->Respostas();
    int numero = 0;
    for (const SecaoFicha& s : secoes) {
        ++numero;
        auto* caixa = new QGroupBox(conteudo);
        caixa->setObjectName(QStringLiteral("Grupo") + QString::number(s.id));
        QFont fonte = caixa->font();
        fonte.setBold(true);
        fonte.setPointSize(10);
        caixa->setFont(fonte);
        QPalette preto = caixa->palette();
        preto.setColor(QPalette::WindowText, Qt::black);
        caixa->setPalette(preto);
        caixa->setFixedHeight(AlturaRecolhida);
        marca(caixa);
        // Each new box goes above the previous ones: the lowest order ends on top.
        coluna->insertWidget(0, caixa);

        auto* cabecalho = new QLabel(QStringLiteral(" - ") + s.descricao, caixa);
        cabecalho->setObjectName(QStringLiteral("iPanel") + QString::number(numero));
        cabecalho->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        cabecalho->setGeometry(0, 0, 1600, 25);
        cabecalho->setAutoFillBackground(true);
        QPalette ceu = cabecalho->palette();
        ceu.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));   // sky blue
        cabecalho->setPalette(ceu);
        cabecalho->installEventFilter(new CliqueCabecalho(cabecalho, this));
        marca(cabecalho);

        const std::vector<PerguntaFicha> perguntas = PerguntasDaSecao(banco, transacao, s.id);
        for (const PerguntaFicha& p : perguntas) {
            if (!TipoPerguntaConhecido(p.tipo))
                continue;
            cmd.IncluiPerguntaSQL(p);
            CriaCampoPergunta(tabela, p);
            const ControlesPergunta c =
                CriaControlesPergunta(caixa, p, ficha->DataSource(), OpcoesDaPergunta(respostas, p));
            if (c.rotulo)
                marca(c.rotulo);
            marca(c.entrada);
            if (mestre) {
                if (p.tipo != QLatin1String("R") && p.tipo != QLatin1String("L"))
                    ficha->LigaArraste(c.entrada, c.rotulo);
                ficha->LigaEntrada(c.entrada);
            }
        }
        caixa->setProperty(AlturaExpandida, caixa->height());
        cabecalho->setProperty(AlturaExpandida, caixa->height());
        cabecalho->raise();
        if (numero == 1) {
            cabecalho->setText(QStringLiteral(" + ") + cabecalho->text().mid(3));
            caixa->setFixedHeight(AlturaRecolhida);
        }
    }

    // The statements of the sheets' factory; the trigger replaces the placeholder key and
    // the insert returns the key it stored.
    cmd.aplica(tabela);
    // The copy of a sheet: the form adds the condition on the row's INDICE and binds the
    // user who copies (USUARIO).
    QString colunas;
    for (const QString& c : cmd.colunas)
        colunas += QStringLiteral(", ") + c;
    ficha->ExecSQL().setLines({QStringLiteral("INSERT INTO ") + cmd.tabela,
                               QStringLiteral("(INDICE, CODIGOCPS, USER1, DATAUSER1, IP1, VERSAO1") + colunas +
                                   QStringLiteral(")"),
                               QStringLiteral("SELECT 999999999, CODIGOCPS, :USUARIO, DATAUSER1, IP1, VERSAO1") + colunas,
                               QStringLiteral("FROM ") + cmd.tabela});

    w_Arquivos->clear();
    w_Arquivos->hide();
    tabela.param(QStringLiteral("CODIGOCPS")).setValue(0);
    tabela.open();
    ficha->Montada(grupo);
}

void TPrincipal::ColapsarClick(QWidget* cabecalho)
{
    using namespace WS_UNIDADE;
    auto* rotulo = qobject_cast<QLabel*>(cabecalho);
    QWidget* caixa = cabecalho->parentWidget();
    if (!rotulo || !caixa)
        return;
    const QString resto = rotulo->text().mid(3);
    if (rotulo->text().startsWith(QLatin1String(" - "))) {
        rotulo->setText(QStringLiteral(" + ") + resto);
        caixa->setFixedHeight(AlturaRecolhida);
    } else {
        rotulo->setText(QStringLiteral(" - ") + resto);
        caixa->setFixedHeight(caixa->property(AlturaExpandida).toInt());
    }
}
