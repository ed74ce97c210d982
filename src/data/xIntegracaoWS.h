// The outside triage service (SOAP interface `IntegracaoWS`, port `IntegracaoWSPort`):
// its operations and answer types as the desks use them. The client sits in the tools
// library, above the desks: it installs its proxy factory at start-up
// (LigaServicosFerramentas); GetIntegracaoWS returns no proxy while none is installed or
// when no service address is configured.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>

// A member of an answer type with its "specified" flag: assigning sets the flag, and
// only specified members are written when the object is serialised; reading an answer
// sets the flags of the elements present.
template <class T>
class Especificado {
public:
    Especificado() = default;
    Especificado& operator=(const T& valor)
    {
        valor_ = valor;
        especificado_ = true;
        return *this;
    }
    const T& valor() const { return valor_; }
    operator const T&() const { return valor_; }
    bool especificado() const { return especificado_; }
    void limpa()
    {
        valor_ = T();
        especificado_ = false;
    }

private:
    T valor_{};
    bool especificado_ = false;
};

// One classified patient: 80 texts, in the service's order.
class pacienteResposta {
public:
    Especificado<QString> abortos;
    Especificado<QString> alergias;
    Especificado<QString> alergiasDescricao;
    Especificado<QString> altura;
    Especificado<QString> atendimento;
    Especificado<QString> avaliacaoMedidasClinicas;
    Especificado<QString> bcf;
    Especificado<QString> calculoScoreVipe;
    Especificado<QString> coletaNaoAutorizada;
    Especificado<QString> dataNascimento;
    Especificado<QString> departamentoId;
    Especificado<QString> discriminador;
    Especificado<QString> discriminadorId;
    Especificado<QString> dor;
    Especificado<QString> dpp;
    Especificado<QString> dum;
    Especificado<QString> encaminhamentos;
    Especificado<QString> episodio;
    Especificado<QString> estabelecimentoSaude;
    Especificado<QString> fimClassificacao;
    Especificado<QString> fluxograma;
    Especificado<QString> fluxogramaId;
    Especificado<QString> freqRespiratoria;
    Especificado<QString> gestacoes;
    Especificado<QString> glasgow;
    Especificado<QString> glicose;
    Especificado<QString> gravida;
    Especificado<QString> historicoDoenca;
    Especificado<QString> historicoDoencaDescricao;
    Especificado<QString> horarioUltimaDose;
    Especificado<QString> idade;
    Especificado<QString> igDias;
    Especificado<QString> igSemana;
    Especificado<QString> inicioClassificacao;
    Especificado<QString> inicioEpisodio;
    Especificado<QString> justificativa;
    Especificado<QString> motivoConsulta;
    Especificado<QString> movimentoFetal;
    Especificado<QString> necessidadePaciente;
    Especificado<QString> nome;
    Especificado<QString> observacao;
    Especificado<QString> origem;
    Especificado<QString> oxigenio;
    Especificado<QString> partoCesaria;
    Especificado<QString> partoNormal;
    Especificado<QString> partos;
    Especificado<QString> peso;
    Especificado<QString> portaEntrada;
    Especificado<QString> pressaoDeitadoDiast;
    Especificado<QString> pressaoDeitadoSist;
    Especificado<QString> pressaoDiastolica;
    Especificado<QString> pressaoSistolica;
    Especificado<QString> prioridade;
    Especificado<QString> prioridadeId;
    Especificado<QString> prioritario;
    Especificado<QString> prontuarioEletronico;
    Especificado<QString> pulso;
    Especificado<QString> quaisAcompanhamentoPediatrico;
    Especificado<QString> quaisDoencasPrevia;
    Especificado<QString> quaisMedicamento;
    Especificado<QString> quaisMedicamentos;
    Especificado<QString> queixa;
    Especificado<QString> registroProfissional;
    Especificado<QString> senha;
    Especificado<QString> servicoAuxiliar;
    Especificado<QString> sexo;
    Especificado<QString> status;
    Especificado<QString> statusClassifacao;
    Especificado<QString> subdiscriminador;
    Especificado<QString> suspeita;
    Especificado<QString> temperatura;
    Especificado<QString> tempoClassificacao;
    Especificado<QString> tempoEspera;
    Especificado<QString> tipoChegada;
    Especificado<QString> tipoPulso;
    Especificado<QString> tipoSaturacao;
    Especificado<QString> transportado;
    Especificado<QString> triagem_id;
    Especificado<QString> usoMedicamento;
    Especificado<QString> usuario;

    // The members in the service's order, with their element names, for the serialisers.
    struct Membro {
        const char* nome;
        Especificado<QString> pacienteResposta::*campo;
    };
    static const std::array<Membro, 80>& membros();
};

class integracaoPacienteRetornoDTO {
public:
    Especificado<QString> msg;
    // Owned: destroying the answer destroys the patient. Specified when not null.
    std::unique_ptr<pacienteResposta> paciente;
};

// The answer that means no further patient is waiting.
inline constexpr char kNenhumPacienteClassificado[] = "AVISO: NÃO FOI ENCONTRADO NENHUM PACIENTE CLASSIFICADO.";

// The service's operations; every one blocks until its answer arrives. Transport
// failures raise net::NetError, faults xml::soap::SoapFault, bad answers xml::XmlError.
class IntegracaoWS {
public:
    virtual ~IntegracaoWS() = default;

    virtual QString admissaoPaciente(
        const QString& nome, const QString& dataNascimento, const QString& sexo, const QString& nomeMae,
        const QString& nomePai, const QString& nomeRecepcionista, const QString& NATURALIDADE,
        const QString& PRIORITARIO, const QString& NACIONALIDADE, const QString& RG, const QString& ORGAO_EXPEDIDOR,
        const QString& CPF, const QString& CARTAO_SUS, const QString& PRONTUARIO, const QString& LOGRADOURO,
        const QString& NUMERO, const QString& COMPLEMENTO, const QString& BAIRRO, const QString& CIDADE,
        const QString& ESTADO, const QString& CEP, const QString& ESCOLARIDADE, const QString& ESTADO_CIVIL,
        const QString& RACA, const QString& ORIGEM, const QString& TIPO_CHEGADA, const QString& NECESSIDADES_PACIENTE,
        const QString& OBSERVACAO, const QString& PERTENCES, const QString& PLANO_SAUDE, const QString& NUMERO_PLANO,
        const QString& VALIDADE, const QString& NOME_ACOMPANHANTE, const QString& TELEFONE_ACOMPANHANTE,
        const QString& CELULAR_ACOMPANHANTE, const QString& PARENTESCO, const QString& LOGRADOURO_ACOMPANHANTE,
        const QString& NUMERO_ACOMPANHANTE, const QString& COMPLEMENTO_ACOMPANHANTE,
        const QString& BAIRRO_ACOMPANHANTE, const QString& CIDADE_ACOMPANHANTE, const QString& ESTADO_ACOMPANHANTE,
        const QString& CEP_ACOMPANHANTE, const QString& SENHA, const QString& ATENDIMENTO,
        const QString& DATA_ATENDIMENTO, const QString& CLASSIFICADO, const QString& ID_PACIENTE,
        const QString& ESTABELECIMENTOSAUDE, const QString& PORTA_ENTRADA) = 0;
    virtual std::unique_ptr<integracaoPacienteRetornoDTO> obterPacienteClassificado(const QString& estabelecimento,
                                                                                    const QString& departamento) = 0;
    virtual QString registrarInicioAtendimentoMedico(const QString& atendimento,
                                                     const QString& dataInicioAtendimento) = 0;
    virtual QString registrarFinalAtendimentoMedico(const QString& atendimento, const QString& dataFinalAtendimento,
                                                    const QString& nomeMedico, const QString& crm,
                                                    const QString& tipoAlta) = 0;
    virtual QString registrarEvasaoPaciente(const QString& atendimento) = 0;
    virtual QString registrarRealocacaoPaciente(const QString& atendimento) = 0;
    virtual QString callBack(const QString& codRetorno, const QString& msgRetorno, const QString& triagem) = 0;
    virtual std::unique_ptr<integracaoPacienteRetornoDTO> obterHistoricoPacienteClassificado(
        const QString& atendimento) = 0;
    virtual QString tempoRegistroPaciente(double tempo, const QString& atendimento) = 0;
    virtual QString registrarAltaPaciente(const QString& atendimento, const QString& data) = 0;
    virtual QString obterVersaoWebService() = 0;
};

// How a proxy reaches the service: the caller may pass one to GetIntegracaoWS to choose
// the address, the namespace or the time-out; the getter fills what it decides.
struct ClienteSoap {
    QString url;              // the service address the calls go to
    QString wsdlLocation;     // with the WSDL flag: where the WSDL is read
    QString servico = QStringLiteral("IntegracaoWS");
    QString porta = QStringLiteral("IntegracaoWSPort");
    QString namespaceAlvo;    // the service's target namespace; empty: config.ini [triagemws] namespace
    int tempoLimiteMs = 30000;
};

using FabricaIntegracaoWS =
    std::function<std::unique_ptr<IntegracaoWS>(bool UseWSDL, const QString& Addr, ClienteSoap* HTTPRIO)>;
FabricaIntegracaoWS& FabricaDeIntegracaoWS();

// The proxy of the triage service. An empty address takes config.ini [triagemws]
// (host, porta 8080, caminho "/api/access/connect"); with the WSDL flag the address is
// the service's WSDL, whose soap:address the calls then use. Null when no address can be
// formed (no host configured) or when the client is not installed: the caller reports
// that it cannot reach the service.
std::unique_ptr<IntegracaoWS> GetIntegracaoWS(bool UseWSDL = false, const QString& Addr = {},
                                              ClienteSoap* HTTPRIO = nullptr);
