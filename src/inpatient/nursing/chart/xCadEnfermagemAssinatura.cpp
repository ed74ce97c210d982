// "Assinatura Avançada": the current note signed electronically, through the cloud A3
// page over the note's PDF or through the record e-signature service, whose hash then
// freezes the note. The document is the stored note as its own kind names it, whatever
// the tab shows; only the author (or a user allowed to sign others' notes) signs it.
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QUrl>

#include "core/xParametros.h"
#include "data/xAssinaturaEletronica.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "data/xServicoAssinatura.h"
#include "inpatient/nursing/xAssinaturaEvolucaoEnf.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xRegrasEvolucao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

struct PacienteAssinatura {
    QString nome, cpf, matricula;
};

// The attendance's own patient, read by key: the shared patient list may stand elsewhere.
PacienteAssinatura pacienteDaNota(db::DataSet& evolucao, int codigocps)
{
    PacienteAssinatura p;
    db::Statement q(*evolucao.database(), evolucao.transaction());
    q.setSql(QStringLiteral("SELECT P.A_NOME, P.A_CPF, P.MATRICULA FROM CPS1 C\n"
                            "INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE C.CODIGOCPS = :CODIGOCPS"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    q.execute();
    if (q.next()) {
        p.nome = q.value(0).toString().trimmed();
        p.cpf = q.value(1).toString().trimmed();
        p.matricula = q.value(2).toString().trimmed();
    }
    return p;
}

}  // namespace WS_UNIDADE
}  // namespace

std::function<bool(TCad_Enfermagem& carta)>& ImpressaoAssinaturaEnf()
{
    static std::function<bool(TCad_Enfermagem&)> gancho;
    return gancho;
}

QString TCad_Enfermagem::NomeDocumentoDaAba() const
{
    QWidget* aba = AbaAtiva();
    if (!aba)
        return {};
    const std::pair<QWidget*, const char*> abas[] = {
        {d_->TabDiarista, "EVOLUCAO MÉDICO DIARISTA"},      {d_->TabMedico, "EVOLUCAO MÉDICA"},
        {d_->TabMedEspecialista, "EVOLUCAO MÉDICO ESPECIALISTA"}, {d_->TabEvolucaoEnf, "EVOLUCAO ENFERMAGEM"},
        {d_->TabAnotacaoEnf, "ANOTAÇÃO DE ENFERMAGEM"},     {d_->TabSheet10, "EVOLUÇÃO NUTRIÇÃO"},
        {d_->TabSheet17, "EVOLUÇÃO FISIOTERAPIA"},          {d_->TabSSocial, "EVOLUÇÃO SERVIÇO SOCIAL"},
        {d_->TabPsicologia, "EVOLUÇÃO PSICOLOGIA"},         {d_->TabFonoaudiologia, "EVOLUÇÃO FONOAUDIOLOGIA"},
        {d_->TabFarmacia, "EVOLUÇÃO FARMÁCIA"},             {d_->TabOdontologia, "EVOLUÇÃO ODONTOLOGIA"},
    };
    for (const auto& [pagina, nome] : abas)
        if (pagina && pagina == aba)
            return QString::fromUtf8(nome);
    return {};
}

void TCad_Enfermagem::AtualizaComandosBarra()
{
    namespace d = WS_UNIDADE;
    const bool plantao = d_->PageControl1->currentWidget() == d_->TabEnfermagem && d_->TabEnfermagem2->currentWidget() == d_->TabSheet3;
    const db::DataSet* fonte = plantao ? PassaPlantao : Evolucao;
    const bool editando = fonte && (fonte->state() == db::State::Insert || fonte->state() == db::State::Edit);
    d_->Copiar->setEnabled(fonte && !editando);
    const bool nuvem = !ParametroAparado("SafeID_client_id").isEmpty();
    const bool servico = nuvem ? bool(ImpressaoAssinaturaEnf()) : ServicoDeAssinatura().instalado();
    d_->BotaoAssinaturaAvancada->setEnabled(servico && !NomeDocumentoDaAba().isEmpty());
}

void TCad_Enfermagem::AssinaturaAvancadaClick()
{
    namespace d = WS_UNIDADE;
    if (assinando || NomeDocumentoDaAba().isEmpty())
        return;
    assinando = true;
    const auto fim = qScopeGuard([this] { assinando = false; });

    if (!ParametroAparado("SafeID_client_id").isEmpty()) {
        // The cloud page signs the note's PDF, exported first to the attendance's folder.
        if (!ImpressaoAssinaturaEnf() || !Evolucao->active() || Evolucao->isEmpty())
            return;
        if (Evolucao->state() == db::State::Insert || Evolucao->state() == db::State::Edit)
            Evolucao->post();
        // The note printed, taken before the print refreshes the list. Its PDF lies in the
        // folder of the note's own attendance, also in a patient-wide list.
        const QString atendimento = Evolucao->field(QStringLiteral("CODIGOCPS")).asString();
        const QString nota = Evolucao->field(QStringLiteral("EVOLUCAO")).asString();
        if (!ImpressaoAssinaturaEnf()(*this))
            return;
        const QUrl pagina = PaginaAssinaturaA3(ArquivoAssinaturaA3(atendimento, QStringLiteral("evolucao_") + nota),
                                               QString::number(dados_.UsuarioLogado()));
        if (!pagina.isEmpty() && AbreEnderecoWeb())
            AbreEnderecoWeb()(pagina);
        return;
    }

    ServicoAssinatura& servico = ServicoDeAssinatura();
    if (!servico.instalado() || !Evolucao->active() || Evolucao->isEmpty())
        return;
    const int codigocps = Evolucao->field(QStringLiteral("CODIGOCPS")).asInteger();
    const d::PacienteAssinatura paciente = d::pacienteDaNota(*Evolucao, codigocps);
    if (paciente.cpf.isEmpty() && paciente.matricula.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Necessário CPF do paciente e ou Matricula do Paciente"));
        return;
    }
    if (Evolucao->state() == db::State::Insert || Evolucao->state() == db::State::Edit)
        Evolucao->post();
    if (Evolucao->isEmpty())
        return;
    // Only the author signs the note, unless the user may sign the notes of others.
    if (!ehAutor(*Evolucao) && EvolucaoEletro != QLatin1String("S")) {
        const QVariant autor = Evolucao->field(QStringLiteral("USER1")).value();
        QString nome = db::scalar(*Evolucao->database(), QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                  {{"CODIGO", autor}}, Evolucao->transaction())
                           .toString();
        if (nome.isEmpty())
            nome = autor.toString();
        const QString usuario = dados_.Vendedor && dados_.Vendedor->active()
                                    ? dados_.Vendedor->field(QStringLiteral("A_NOME")).asString()
                                    : QString();
        ui::Dialogs::information(AvisoAutorEvolucao(usuario, nome, OperacaoEvolucao::Editar));
        return;
    }
    if (!Evolucao->field(QStringLiteral("HASH")).asString().trimmed().isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Prontuário já foi assinado digitalmente anteriormente"));
        return;
    }

    const QString nomeDocumento =
        NomeDocumentoEvolucao(Evolucao->field(QStringLiteral("TIPO")).asString(),
                              Evolucao->field(QStringLiteral("TIPOMED")).asString(),
                              Evolucao->field(QStringLiteral("CONTEUDO")).asString());
    if (nomeDocumento.isEmpty())
        return;
    DocumentoAssinatura doc;
    doc.tipo = TipoDocumentoAssinatura::Evolucao;
    doc.tabela = QStringLiteral("EVOLUCAOENF");
    doc.chave = Evolucao->field(QStringLiteral("EVOLUCAO")).asString();
    doc.profissional = Evolucao->field(QStringLiteral("USER1")).asString();
    doc.data = DataAssinaturaEvolucao(Evolucao->field(QStringLiteral("DATA1")).asDateTime());
    doc.codicocps = QString::number(codigocps);
    doc.paciente = paciente.nome;
    doc.texto = TextoAssinaturaEvolucao(ui::DBRichEdit::storedValue(Evolucao->field(QStringLiteral("CONTEUDO"))),
                                        ParametroAparado("EVOWEB") == QLatin1String("S"));
    doc.filename = nomeDocumento;
    doc.prontuario = doc.codicocps;
    doc.registro = doc.chave;
    doc.cpfPaciente = paciente.cpf;
    doc.matriculaPaciente = paciente.matricula;
    // The client sends it, keeps the envelope in its own folder and stores the hash.
    const QString hash = servico.Assina(doc, this);
    if (hash.isEmpty())
        return;
    const int evolucao = doc.chave.toInt();
    FiltraEvolucao(tipoFiltro_, condicaoFiltro_, d_->filtroPaciente_);
    if (Evolucao->active() && !Evolucao->locate(QStringLiteral("EVOLUCAO"), evolucao))
        Evolucao->first();
}
