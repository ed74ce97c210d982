// The classifications of the outside triage services brought into the desk's attendances:
// the SOAP service hands over its classified patients one by one, the REST service is
// asked for every unclassified attendance of the list. Either way the desk ends on the
// attendance and patient it stood on.
#include <QApplication>
#include <QFrame>
#include <QSet>
#include <QStringList>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xClassificacaoSalus.h"
#include "consultation/xClassificacaoToLife.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/xClasseRisco.h"
#include "data/xDados.h"
#include "data/xIntegracaoWS.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// The wait cursor while the desk waits for a service.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// The desk back on the attendance and patient it stood on, on every way out.
struct VoltaAtendimento {
    TDados& dados;
    QVariant codigocps;
    ~VoltaAtendimento()
    {
        try {
            if (codigocps.isNull())
                return;
            dados.PosicionaNaChave(*dados.CPS1, codigocps);
            if (dados.CPS1->active() && !dados.CPS1->isEmpty())
                dados.FixaPaciente(dados.CPS1->field(QStringLiteral("CODIGOPAC")).asString());
        } catch (...) {
        }
    }
};

QVariant atendimentoAtual(TDados& dados)
{
    db::DataSet& cps1 = *dados.CPS1;
    return cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOCPS")).value() : QVariant();
}

void pintaPainel(QFrame* painel, const QColor& cor)
{
    if (!painel)
        return;
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, cor);
    painel->setAutoFillBackground(true);
    painel->setPalette(p);
    painel->repaint();
}

constexpr int kMaximoPacientesToLife = 500;

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::pegatolife()
{
    using namespace WS_UNIDADE;
    if (d_->xToLife != QLatin1String("S"))
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    const VoltaAtendimento volta{dados_, atendimentoAtual(dados_)};
    const CursorEspera espera;
    const QString semComunicacao = QStringLiteral("Sem comunicação com a Classificação de Risco ToLife");
    // No client installed or no service address configured: the import stays inert.
    std::unique_ptr<IntegracaoWS> servico = GetIntegracaoWS(false, {}, nullptr);
    if (!servico)
        return;
    // The service has handed these patients over: the user learns which found no attendance.
    QStringList naoImportados;
    QSet<QString> triagens;
    try {
        for (int lidos = 0; lidos < kMaximoPacientesToLife; ++lidos) {
            const std::unique_ptr<integracaoPacienteRetornoDTO> r = servico->obterPacienteClassificado(QString(), QString());
            if (!r || r->msg.valor() == QString::fromUtf8(kNenhumPacienteClassificado) || !r->paciente)
                break;
            const pacienteResposta& p = *r->paciente;
            // A classification handed over twice means the service is going round again.
            const QString triagem = p.triagem_id.valor().trimmed();
            if (!triagem.isEmpty() && triagens.contains(triagem))
                break;
            triagens.insert(triagem);
            const QString resumo = ResumoClassificacaoToLife(p);
            bool numero = false;
            const int codigocps = p.atendimento.valor().trimmed().toInt(&numero);
            if (numero && codigocps > 0)
                dados_.PosicionaNaChave(cps1, codigocps);
            const bool confere = numero && codigocps > 0 && cps1.active() && !cps1.isEmpty() &&
                                 cps1.field(QStringLiteral("CODIGOCPS")).asInteger() == codigocps &&
                                 cps1.field(QStringLiteral("A_NOME")).asString().trimmed() == p.nome.valor().trimmed();
            if (!confere) {
                naoImportados << QStringLiteral("Atendimento:") + p.atendimento.valor() + QStringLiteral(" - Nome:") +
                                     p.nome.valor().trimmed();
                continue;
            }
            dados_.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
            try {
                cps1.edit();
                cps1.field(QStringLiteral("GRAVIDADE")).setValue(GravidadeDaPrioridade(p.prioridadeId.valor().trimmed().toInt()));
                cps1.field(QStringLiteral("TOLIFE")).setValue(resumo);
                cps1.post();
            } catch (...) {
                if (cps1.state() == db::State::Edit)
                    cps1.cancel();
                ui::Dialogs::error(QStringLiteral("Erro ao Importar dados para classificação de Risco\r") + resumo);
            }
        }
    } catch (const std::exception&) {
        ui::Dialogs::information(semComunicacao);
    }
    if (!naoImportados.isEmpty())
        ui::Dialogs::information(QStringLiteral("Pacientes da classificação de risco não importados:\r") +
                                 naoImportados.join(QLatin1Char('\r')));
}

void TCad_CPSMed::pegaSalus(const QString& MostraMensagem)
{
    using namespace WS_UNIDADE;
    if (d_->xSalus != QLatin1String("S"))
        return;
    const QString base = IniConfig ? IniConfig->readString(QStringLiteral("triagem"), QStringLiteral("host")).trimmed() : QString();
    if (base.isEmpty())
        return;
    // The bearer token travels only over verified TLS.
    static bool avisado = false;
    if (!EnderecoSalusSeguro(base)) {
        if (!avisado)
            ui::Dialogs::information(QStringLiteral("O endereço do serviço de classificação de risco precisa usar https."));
        avisado = true;
        return;
    }
    db::DataSet& lista = *d_->ListaPaciente;
    if (!lista.active())
        return;
    QFrame* painel = findChild<QFrame*>(QStringLiteral("Panel43"));
    pintaPainel(painel, Qt::white);
    if (d_->token.isEmpty())
        d_->token = db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT FIRST 1 TOKEN FROM EMPRESAS"), {},
                           dados_.conexoes().TransFatura)
                    .toString();
    db::DataSet& cps1 = *dados_.CPS1;
    const VoltaAtendimento volta{dados_, atendimentoAtual(dados_)};
    const CursorEspera espera;
    struct Marcas {
        TCad_CPSMed& mesa;
        db::DataSet& lista;
        QFrame* painel;
        ~Marcas()
        {
            lista.enableControls();
            mesa.vemClassificacao() = false;
            pintaPainel(painel, QColor(192, 192, 192));
        }
    } marcas{*this, lista, painel};
    lista.disableControls();
    d_->vemClassificacao = true;
    // The rows to ask for, read first: writing an attendance does not move the walk.
    QList<int> pedidos;
    for (lista.first(); !lista.eof(); lista.next())
        if (lista.field(QStringLiteral("ESTADO")).asInteger() != 4 &&
            lista.field(QStringLiteral("GRAVIDADE")).asString().trimmed().isEmpty() &&
            !lista.field(QStringLiteral("CODIGOCPS")).isNull())
            pedidos << lista.field(QStringLiteral("CODIGOCPS")).asInteger();
    for (const int codigocps : pedidos) {
        const std::optional<ClassificacaoSalus> c = ConsultaClassificacaoSalus(base, d_->token, codigocps);
        if (!c || c->corNula)
            continue;
        if (c->reclassificacao.trimmed() != QStringLiteral("Não")) {
            if (MostraMensagem == QLatin1String("S"))
                ui::Dialogs::information(QStringLiteral("Classificação de Risco não Encontrada SALUS"));
            continue;
        }
        dados_.PosicionaNaChave(cps1, codigocps);
        if (!cps1.active() || cps1.isEmpty())
            continue;
        // An attendance in a billing batch keeps what it was billed with.
        if (cps1.field(QStringLiteral("FATURA")).asLargeInt() != 0)
            continue;
        dados_.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
        try {
            // The import is not the professional's edit: the before-edit rule stands aside
            // for this one write and is back on every way out.
            const TRegrasAtendimento::LiberaEdicao libera(TRegrasAtendimento::Liberacao::Tudo);
            cps1.edit();
            if (const std::optional<QString> gravidade = GravidadeDaCor(c->cor))
                cps1.field(QStringLiteral("GRAVIDADE")).setValue(*gravidade);
            cps1.field(QStringLiteral("TOLIFE")).setValue(c->resumo);
            const QString especialidade = EspecialidadeSalus(c->especializacao);
            if (!especialidade.isEmpty() && cps1.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed() != especialidade)
                cps1.field(QStringLiteral("ESPECIALIDADE")).setValue(especialidade);
            cps1.post();
        } catch (...) {
            if (cps1.state() == db::State::Edit)
                cps1.cancel();
            ui::Dialogs::error(QStringLiteral("Erro ao Importar dados para classificação de Risco\r") + c->resumo);
        }
    }
}
