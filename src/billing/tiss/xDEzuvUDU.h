// The TISS component: owns the configuration and the message models, writes TISS message
// files and SOAP requests line by line (no document object: each writer appends its text),
// hashes and checks what it wrote, and posts a request to a health plan's web service.
// One instance per hosting form; everything runs on that form's thread.
#pragma once

#include "billing/tiss/xTissCabecalho.h"
#include "billing/tiss/xTissConfig.h"
#include "billing/tiss/xTissMensagem.h"
#include "billing/tiss/xTissSIBModelo.h"
#include "billing/tiss/xTissSaida.h"
#include "platform/util/Currency.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <utility>
#include <vector>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class DEzuvUDU : public QObject {
public:
    explicit DEzuvUDU(QObject* owner = nullptr);
    ~DEzuvUDU() override;

    Tautor Autor;
    TXMLConfig XMLConfig;
    // Numbers and dates of a message in the fixed TISS form ("." decimals) instead of the
    // workstation's; nothing process-wide is changed either way.
    bool ResetCFGRegional = true;
    TmensagemTISS mensagemTISS;
    TwebserviceTISS webserviceTISS;
    TwebserviceConfig webserviceConfig;
    TmensagemSIB mensagemSIB;

    QString Versao() const { return QStringLiteral("3.05.00.01"); }
    void setVersao(const QString&) {}   // the label is the component's own
    QString VersaoData() const { return QStringLiteral("15/04/2020"); }
    void setVersaoData(const QString&) {}

    bool XMLisValid() const { return XMLisValid_; }
    QString getHash() const { return hash_; }
    QStringList getMensagemErro() const { return erros_; }
    // What kept the last message from being valid, in the clerk's words: the guides a batch
    // refused, the values the file's encoding cannot hold and the schema's complaints, each
    // naming its guide and field.
    QStringList getErrosLegiveis() const { return errosLegiveis_; }

    // Message file: opening and transaction header; epilogue with hash, renaming and
    // schema check.
    void geraCabecalho();
    void geraRodape();

    // SOAP request: envelope, transaction header (two password rules), closing.
    void WSabre();
    void WSgeraCabecalho();
    void WSgeraCabecalhoSolProcedimentoSADT();
    void WSfecha();

    // Status of a protocol, of an appeal and of an authorization request: the file form
    // between geraCabecalho and geraRodape, the SOAP form between WSabre and WSfecha (each
    // WSabre…WS followed by WSgeraCabecalho).
    void abreSolicitacaoStatusProtocolo();
    void geraSolicitacaoStatusProtocolo();
    void fechaSolicitacaoStatusProtocolo();
    void WSabreSolicitacaoStatusProtocoloWS();
    void WSgeraSolicitacaoStatusProtocolo();
    void WSfechaSolicitacaoStatusProtocoloWS();
    void abreSolicitacaoStatusRecursoGlosa();
    void geraSolicitacaoStatusRecursoGlosa();
    void fechaSolicitacaoStatusRecursoGlosa();
    void WSabreSolicitacaoStatusRecursoGlosaWS();
    void WSgeraSolicitacaoStatusProtocoloRecurso();
    void WSfechaSolicitacaoStatusRecursoGlosaWS();
    void abreSolicitaStatusAutorizacao();
    void geraDadosSolicitaStatusAutorizacao();
    void fechaSolicitaStatusAutorizacao();
    void WSabreSolicitacaoStatusAutorizacaoWS();
    void WSgeraSolicitacaoStatusAutorizacao();
    void WSfechaSolicitacaoStatusAutorizacaoWS();

    // Request for return statements: a payment block, an analysis block (one protocol
    // number per call) or both, in the caller's order.
    void abreSolicitacaoDemonstrativoRetorno();
    void abreDemonstrativoPagamentoSolicitacaoDemonstrativoRetorno();
    void geraDadosDemonstrativoPagamentoSolicitacaoDemonstrativoRetorno();
    void fechaDemonstrativoPagamentoSolicitacaoDemonstrativoRetorno();
    void abreDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno();
    void geraDadosDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno();
    void abreProtocolosAnaliseSolicitacaoDemonstrativoRetorno();
    void geraProtocoloDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno();
    void fechaProtocolosAnaliseSolicitacaoDemonstrativoRetorno();
    void fechaDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno();
    void fechaSolicitacaoDemonstrativoRetorno();
    void WSabreSolicitacaoDemonstrativoRetornoWS();
    void WSabreSolicitacaoDemonstrativoRetorno();
    void WSabreDemonstrativoAnalise();
    void WSgeraDemonstrativoAnalise();
    void WSabreProtocolos();
    void WSgeraNumeroProtocolo();
    void WSfechaProtocolos();
    void WSfechaDemonstrativoAnalise();
    void WSabreDemonstrativoPagamento();
    void WSgeraDemonstrativoPagamento();
    void WSfechaDemonstrativoPagamento();
    void WSfechaSolicitacaoDemonstrativoRetorno();
    void WSfechaSolicitacaoDemonstrativoRetornoWS();

    // SIB message: header, body (movements or the reason for sending none) and epilogue
    // with hash and check against the schema file XMLConfig.xsdLocation.
    void abreCabecalhoSIB();
    void geraIdentificacaoTransacaoSIB();
    void abreFalhaNegocioSIB();
    void geraFalhaNegocioSIB();
    void fechaFalhaNegocioSIB();
    void fechaCabecalhoSIB();
    void abreOperadoraParaANSSIB();
    void abreBeneficiariosSIB();
    void geraInclusaoIdentificacaoSIB();
    void geraInclusaoEnderecoSIB();
    void geraInclusaoVinculoSIB();
    void geraRetificacaoIdentificacaoSIB();
    void geraRetificacaoEnderecoSIB();
    void geraRetificacaoVinculoSIB();
    void geraReativacaoSIB();
    void geraMudancaContratualSIB();
    void geraCancelamentoSIB();
    void fechaBeneficiariosSIB();
    void geraNaoEnvioBeneficiariosSIB();
    void fechaOperadoraParaANSSIB();
    void geraRodapeSIB();

    // Guide batch: the frame, then guides of one kind (at most kGuiasPorLote), each written
    // whole by its family. A guide of another kind, or one past the limit, is left out of
    // the file and named in the error list, and the message is then not valid.
    static constexpr int kGuiasPorLote = 100;
    // The batches `guias` guides of one kind go in, in order: the index of each batch's
    // first guide and how many it holds (at most kGuiasPorLote).
    static std::vector<std::pair<int, int>> lotesDeGuias(int guias);
    void abreLoteGuias();
    void fechaLoteGuias();

    // SP/SADT guide.
    void abreGuiaSADT();
    void geraCabecalhoSADT();
    void geraAutorizacaoSADT();
    void geraBeneficiarioSADT();
    void geraSolicitanteSADT();
    void geraDadosSolicitacaoSADT();
    void geraDadosExecutanteSADT();
    void geraDadosAtendimentoSADT();
    void abreProcedimentosExecutadosSADT();
    void abreProcedimentoExecutadoSADT();
    void geraProcedimentoSADT();
    // One team member of the procedure last opened; called once per member.
    void geraEquipeSADT();
    void fechaProcedimentoExecutadoSADT();
    void fechaProcedimentosExecutadosSADT();
    void abreOutrasDespesasSADT();
    void geraDespesaSADT();
    void fechaOutrasDespesasSADT();
    // With qualquerValor the seven partial values are written also when zero.
    void geraValorTotalSADT(bool qualquerValor);
    void fechaGuiaSADT();

    // Consultation guide.
    void abreGuiaConsulta();
    void geraCabecalhoGuiaConsulta();
    void geraBeneficiarioConsulta();
    void geraContratadoExecutanteConsulta();
    void geraProfissionalExecutanteConsulta();
    void geraDadosAtendimentoConsulta();
    void fechaGuiaConsulta();

    // Inpatient summary guide. Declarations, discharge diagnoses, procedures, team members
    // and expenses: one call each, the model refilled in between.
    void abreGuiaResumoInternacao();
    void geraCabecalhoResumoInternacao();
    void geraAutorizacaoResumoInternacao();
    void geraBeneficiarioResumoInternacao();
    void geraExecutanteResumoInternacao();
    void abreDadosInternacao();
    void geraDadosComplementaresInternacao();
    void geraDeclaracoesResumoInternacao();
    void fechaDadosInternacao();
    void abreDadosSaidaInternacao();
    void geraDiagnosticoInternacao();
    void geraDadosComplementaresSaidaInternacao();
    void fechaDadosSaidaInternacao();
    void abreProcedimentosExecutadosResumoInternacao();
    void abreProcedimentoExecutadoResumoInternacao();
    void geraProcedimentoResumoInternacao();
    void geraEquipeResumoInternacao();
    void fechaProcedimentoExecutadoResumoInternacao();
    void fechaProcedimentosExecutadosResumoInternacao();
    void geraValorTotalResumoInternacao(bool qualquerValor);
    void abreOutrasDespesasResumoInternacao();
    void geraOutrasDespesasResumoInternacao();
    void fechaOutrasDespesasResumoInternacao();
    void fechaGuiaResumoInternacao();

    // Dental guide; the teeth of its initial situation go between abreSituacaoClinica and
    // fechaSituacaoClinica, which the annex of the initial situation also uses.
    void abreGuiaOdonto();
    void geraCabecalhoGuiaOdonto();
    void geraBeneficiarioOdonto();
    void geraPlanoBeneficiarioOdonto();
    void geraProfissionaisResponsavelOdonto();
    void abreProcedimentosExecutadosOdonto();
    void geraProcSolicOdonto();
    void geraProcedimentoOdonto();
    void fechaProcedimentosExecutadosOdonto();
    void geraDadosComplementaresOdonto();
    void abreOdontoInicialOdonto();
    void abreSituacaoClinica();
    void geraDentesOdonto();
    void fechaSituacaoClinica();
    void fechaOdontoInicialOdonto();
    void fechaGuiaOdonto();

    // Fee guide.
    void abreGuiaHonorarios();
    void geraCabecalhoGuiaHonorarios();
    void geraComplementoGuiaHonorarios();
    void geraBeneficiarioHonorarios();
    void geraLocalContratadoHonorarios();
    void geraContratadoExecutanteContratadoHonorarios();
    void geraInternacaoHonorarios();
    void abreProcedimentosRealizadosHonorarios();
    void abreProcedimentoRealizadoHonorarios();
    void geraProcedimentoHonorarios();
    void geraProfissionaisHonorarios();
    void fechaProcedimentoRealizadoHonorarios();
    void fechaProcedimentosRealizadosHonorarios();
    void fechaGuiaHonorarios();

    // Eligibility check: the file form between geraCabecalho and geraRodape, the SOAP form
    // between WSabre (then WSgeraCabecalho after the opening) and WSfecha.
    void abreVerificaElegibilidade();
    void geraDadosVerificaElegibilidade();
    void fechaVerificaElegibilidade();
    void WSabrePedidoElegibilidadeWS();
    void WSgeraPedidoElegibilidade();
    void WSfechaPedidoElegibilidadeWS();

    // SP/SADT authorization request. The message file has only the frame; the SOAP form
    // writes one requested procedure per abre/gera/fecha trio, an optional clinical annex
    // after the executant, then the closings.
    void abreSolicitacaoProcedimento();
    void fechaSolicitacaoProcedimento();
    void WSabreSolicitacaoProcedimentoWS();
    void WSabreSolicitacaoProcedimento();
    void WSabreSolicitacaoSADT();
    void WSgeraCabecalhoSADT();
    void WSgeraBeneficiarioSADT();
    void WSgeraSolicitanteSADT();
    void WSgeraDadosSolicitacaoSADT();
    void WSabreProcedimentosSolicitadosSADT();
    void WSgeraProcedimentoSADT();
    void WSfechaProcedimentosSolicitadosSADT();
    void WSgeraDadosExecutanteSADT();
    void WSfechaSolicitacaoSADT();
    void WSfechaSolicitacaoProcedimento();
    void WSfechaSolicitacaoProcedimentoWS();

    // Guide cancellation, both forms.
    void abreCancelaGuia();
    void geraDadosPrestadorCancelaGuia();
    void geraGuiasCancelamentoCancelaGuia();
    void fechaCancelaGuia();
    void WSabreCancelaGuiaWS();
    void WSabreCancelaGuia();
    void WSgeraDadosPrestadorCancelaGuia();
    void WSgeraGuiasCancelamentoCancelaGuia();
    void WSfechaCancelaGuia();
    void WSfechaCancelaGuiaWS();

    // Annex batch: the frame inside prestadorParaOperadora, then any number of annexes.
    // The initial dental situation: abre…, abreSituacaoClinica, one geraDentes… per tooth,
    // fechaSituacaoClinica, geraDadosComplementares…, fecha….
    void abreLoteAnexos();
    void fechaLoteAnexos();
    void abreAnexoSituacaoInicial();
    void geraDentesSituacaoClinica();
    void geraDadosComplementaresSituacaoInicial();
    void fechaAnexoSituacaoInicial();

    // Radiotherapy annex, inside the annex batch: opening, header, beneficiary and its
    // complement, requesting physician; the oncological diagnosis with one gera… per CID;
    // earlier treatments; the complementary procedures, one gera… each; the closing.
    void abreAnexoSolicitacaoRadio();
    void geraCabecalhoAnexoSolicitacaoRadio();
    void geraDadosBeneficiarioAnexoSolicitacaoRadio();
    void geraDadosComplementaresBeneficiarioAnexoSolicitacaoRadio();
    void geraMedicoSolicitanteAnexoSolicitacaoRadio();
    void abreDiagnosticoOncologicoRadio();
    void abreDiagRadio();
    void geraDiagnosticoCIDRadio();
    void fechaDiagRadio();
    void geraDiagnosticoImagemRadio();
    void fechaDiagnosticoOncologicoRadio();
    void geraTratamentosAnterioresOncologicoRadio();
    void abreProcedimentosComplementaresOncologicoRadio();
    void geraProcedimentosComplementaresOncologicoRadio();
    void fechaProcedimentosComplementaresOncologicoRadio();
    void fechaAnexoSolicitacaoRadio();

    // OPME annex, inside the annex batch: opening, header, beneficiary, requesting
    // professional; justification and the items' opening, one gera… per item (the model
    // refilled between calls), the items' closing; the observation and the closing.
    void abreAnexoSolicitacaoOPME();
    void geraCabecalhoAnexoSolicitacaoOPME();
    void geraDadosBeneficiarioAnexoSolicitacaoOPME();
    void geraProfissionalSolicitanteOPME();
    void abreOPMESolicitadasOPME();
    void geraOPMESolicitadasOPME();
    void fechaOPMESolicitadasOPME();
    void fechaAnexoSolicitacaoOPME();

    // Chemotherapy annex, file form inside the annex batch: opening, header, beneficiary
    // and its complement, requesting physician; the diagnosis with one gera… per CID; the
    // drugs, one gera… per drug (the model refilled between calls); earlier treatments;
    // the cycle data with the closing.
    void abreAnexoSolicitacaoQuimio();
    void geraCabecalhoAnexoSolicitacaoQuimio();
    void geraDadosBeneficiarioAnexoSolicitacaoQuimio();
    void geraDadosComplementaresBeneficiarioAnexoSolicitacaoQuimio();
    void geraMedicoSolicitanteAnexoSolicitacaoQuimio();
    void abreDiagnosticoOncologicoQuimioterapia();
    void geraDiagnosticoCIDQuimioterapia();
    void fechaDiagnosticoOncologicoQuimioterapia();
    void abreDrogasSolicitadasQuimio();
    void geraDrogasSolicitadasQuimio();
    void fechaDrogasSolicitadasQuimio();
    void geraTratamentosAnterioresQuimio();
    void fechaAnexoSolicitacaoQuimio();
    // The same annex in the SP/SADT request, between WSgeraDadosExecutanteSADT and
    // WSfechaSolicitacaoSADT, from the request's own annex; the cycle data leave the
    // annex open for WSfechaSolicitacaoQuimioSADT and WSfechaAnexoClinicoSADT.
    void WSabreAnexoClinicoSADT();
    void WSabreSolicitacaoQuimioSADT();
    void WSgeraCabecalhoAnexoSolicitacaoQuimio();
    void WSgeraBeneficiarioAnexoSolicitacaoQuimio();
    void WSgeraDadosComplementaresBeneficiarioAnexoSolicitacaoQuimio();
    void WSgeraMedicoSolicitanteAnexoSolicitacaoQuimio();
    void WSabreDiagnosticoOncologicoQuimioterapia();
    void WSgeraDiagnosticoCIDQuimioterapia();
    void WSfechaDiagnosticoOncologicoQuimioterapia();
    void WSabreDrogasSolicitadasQuimio();
    void WSgeraDrogasSolicitadasQuimio();
    void WSfechaDrogasSolicitadasQuimio();
    void WSgeraTratamentosAnterioresQuimio();
    void WSfechaAnexoSolicitacaoQuimio();
    void WSfechaSolicitacaoQuimioSADT();
    void WSfechaAnexoClinicoSADT();

    // Appeal of denials, file form: abreRecursoGlosa, the guide (general or dental), then
    // fechaRecursoGlosa. The guide: abre…, contracted party, batch and protocol with the
    // option's opening; either the protocol-level appeal or, per appealed guide, its
    // opening, the whole-guide appeal or one gera… per item (dental: its data and one
    // gera… per procedure), its closing; the option's closing with the totals; the closing.
    void abreRecursoGlosa();
    void fechaRecursoGlosa();
    void abreGuiaRecursoGlosa();
    void geraDadosContratadoRecursoGlosa();
    void abreOpcaoRecursoRecursoGlosa();
    void geraRecursoProtocoloRecursoGlosa();
    void abreRecursoGuiaRecursoGlosa();
    void geraRecursoGuiaCompletaRecursoGlosa();
    void geraItensGuiaRecursoGlosa();
    void fechaRecursoGuiaRecursoGlosa();
    void fechaOpcaoRecursoRecursoGlosa();
    void fechaGuiaRecursoGlosa();
    void abreGuiaRecursoGlosaOdonto();
    void geraDadosContratadoRecursoGlosaOdonto();
    void abreOpcaoRecursoRecursoGlosaOdonto();
    void geraRecursoProtocoloRecursoGlosaOdonto();
    void abreRecursoGuiaRecursoGlosaOdonto();
    void geraDadosComplementaresRecursoGlosaOdonto();
    void geraRecursoProcedimentoRecursoGlosaOdonto();
    void fechaRecursoGuiaRecursoGlosaOdonto();
    void fechaOpcaoRecursoRecursoGlosaOdonto();
    void fechaGuiaRecursoGlosaOdonto();
    // The SOAP form: WSabre, WSabreLoteRecursoGlosaWS, WSgeraCabecalho, WSabreLoteRecurso,
    // the guide by the WS… counterparts, WSfechaLoteRecurso, WSfechaLoteRecursoGlosaWS
    // (with the hash), WSfecha. A dental guide-level appeal opens with
    // WSabreRecursoGuiaRecursoGlosaOdonto alone, or WSabreRecursoGuiaOdonto and
    // WSgeraDadosComplementaresRecursoGlosaOdonto, and closes with WSfechaRecursoGuiaOdonto.
    void WSabreLoteRecursoGlosaWS();
    void WSabreLoteRecurso();
    void WSfechaLoteRecurso();
    void WSfechaLoteRecursoGlosaWS();
    void WSabreGuiaRecursoGlosa();
    void WSgeraDadosContratadoRecursoGlosa();
    void WSabreOpcaoRecursoRecursoGlosa();
    void WSgeraRecursoProtocoloRecursoGlosa();
    void WSabreRecursoGuiaRecursoGlosa();
    void WSgeraRecursoGuiaCompletaRecursoGlosa();
    void WSgeraItensGuiaRecursoGlosa();
    void WSfechaRecursoGuiaRecursoGlosa();
    void WSfechaOpcaoRecursoRecursoGlosa();
    void WSfechaGuiaRecursoGlosa();
    void WSabreGuiaRecursoGlosaOdonto();
    void WSgeraDadosContratadoRecursoGlosaOdonto();
    void WSabreOpcaoRecursoRecursoGlosaOdonto();
    void WSgeraRecursoProtocoloRecursoGlosaOdonto();
    void WSabreRecursoGuiaOdonto();
    void WSgeraDadosComplementaresRecursoGlosaOdonto();
    void WSabreRecursoGuiaRecursoGlosaOdonto();
    void WSgeraRecursoProcedimentoRecursoGlosaOdonto();
    void WSfechaRecursoGuiaOdonto();
    void WSfechaOpcaoRecursoRecursoGlosaOdonto();
    void WSfechaGuiaRecursoGlosaOdonto();

    // Admission communication, file form: abre…, geraDados…, fecha…, between the message
    // header and its epilogue. The SOAP form: WSabre, WSabreComunicacaoBeneficiarioWS,
    // WSgeraCabecalho, WSgeraComunicacaoBeneficiario, WSfechaComunicacaoBeneficiarioWS
    // (with the hash), WSfecha.
    void abreComunicacaoInternacao();
    void geraDadosComunicacaoInternacao();
    void fechaComunicacaoInternacao();
    void WSabreComunicacaoBeneficiarioWS();
    void WSgeraComunicacaoBeneficiario();
    void WSfechaComunicacaoBeneficiarioWS();

    // Posts a finished request file; the reply as lines (or one line saying why nothing
    // was sent). Never raises for the network.
    QStringList WSConsomeWebservice(const QString& arquivo);

    // The decimal text of a value ("0.00" with `casas` decimals) in the message's formats,
    // rounded once, halves to the even last place (unit prices, quantities, measures).
    QString decimalTISS(const util::Currency& valor, int casas = 2) const;
    // The text of an amount of money, which must already be at the cent: one with more
    // places is refused, naming the guide and `campo`.
    QString valorTISS(const util::Currency& valor, const QString& campo) const;
    // A quantity or unit price as decimalTISS writes it; a negative one is refused.
    QString quantidadeTISS(const util::Currency& valor, const QString& campo, int casas = 2) const;

    // Shared by the writers of every message.
    enum class Modo { Reescreve, Acrescenta };
    // Writes text to XMLConfig.fileName; blank text writes nothing. A failure ends the
    // writer with AbortTISS; what was written before stays. The file stays open until the
    // message's end, and its text reaches the disk there or at descarregaArquivo().
    void gravaLinha(const QString& texto, Modo modo, bool fimLinha = true);
    void descarregaArquivo();

    // The opening of a SIB file: declaration (standalone="no") and the root with the SIB
    // namespaces, rewriting the file.
    void abreMensagemSIB();

    void abrePrestadorParaOperadora();
    void fechaPrestadorParaOperadora();
    void geraHashWS();

    // `tipo` "TISS" or "SIB"; shown only when XMLConfig.validateShowForm.
    void mostraValidacao(const QString& tipo, const QString& resultado);
    bool internetConectada() const;

private:
    void abreMensagemTISS();
    void abreMensagem(const QString& texto);
    void escolheNomeArquivo();
    QString textoDoArquivo() const;
    // The header's writes, one after the other, separated by NUL characters.
    QString cabecalhoTransacao(const TcabecalhoTransacao& cabecalho, int recuo, const QString& senha) const;
    void gravaPecas(const QString& pecas);
    QString senhaWS(bool digestoDoVazio) const;
    void salvaCFGRegional();
    void restauraCFGRegional();
    void grava(const QString& texto) { gravaLinha(texto, Modo::Acrescenta); }
    // The bodies both forms share, at the indent of their outermost element.
    QString corpoStatusProtocolo(int n, const TprotocoloSolicitacaoStatus& corpo) const;
    void gravaStatusAutorizacao(int n, const TautorizacaoSolicitaStatus& corpo, bool soap);
    QString dadosPagamento(int n, const TdemonstrativoPagamento& pagamento, bool soap) const;
    QString dadosAnalise(int n, const TdemonstrativoAnalise& analise) const;
    // The eligibility body at the children's indent n (SOAP: inside its group at n - 2).
    void gravaElegibilidade(int n, const TelegibilidadeVerifica& corpo, bool soap);
    QString dadosPrestadorCancelaGuia(int n, const TguiaCancelamento& corpo) const;
    QString guiasCancelamento(int n, const TguiasCancelamento& guias) const;
    TsolicitacaoSP_SADT& solicitacaoSADT();
    TanexoSituacaoInicial& anexoSituacaoInicial();
    TanexoSolicitacaoRadio& anexoRadio();
    TanexoSolicitacaoOPME& anexoOPME();
    // The chemotherapy annex of each form, and the groups both forms write from it.
    TanexoSolicitacaoQuimio& anexoQuimio(bool soap);
    bool versao303() const;
    void gravaComplementaresQuimio(bool soap);
    void abreDiagnosticoQuimio(bool soap);
    void gravaCIDQuimio(bool soap);
    void fechaDiagnosticoQuimio(bool soap);
    void gravaDrogaQuimio(bool soap);
    void gravaTratamentosQuimio(bool soap);
    void gravaCiclosQuimio(bool soap);
    // The appeal batch of each form, and the groups both forms and both guides share.
    TguiaRecursoLote& loteRecurso(bool soap);
    void gravaAberturaGuiaRecurso(bool soap, bool odonto);
    void gravaContratadoRecurso(bool soap, bool odonto);
    void gravaAberturaOpcaoRecurso(bool soap, bool odonto);
    void gravaRecursoProtocolo(bool soap, bool odonto);
    void gravaFechamentoOpcaoRecurso(bool soap, bool odonto);
    void gravaAberturaRecursoGuia(bool soap);
    void gravaRecursoGuiaCompleta(bool soap);
    void gravaItemRecurso(bool soap);
    void gravaProcedimentoRecursoOdonto(bool soap);
    void gravaComunicacao(int n, const TbeneficiarioDados& beneficiario, const QDate& dataEvento, const QString& tipoEvento,
                          const TdadosInternacaoComunicacaoInternacao& internacao, bool soap);
    bool radioTemProcedimentosComplementares() const;
    // The groups every solicitation annex opens with, at n (the professional's element
    // named by the annex).
    QString grupoCabecalhoAnexo(const TcabecalhoAnexo& c, int n = 10) const;
    QString grupoSolicitanteAnexo(const QString& nome, const TanexoSolicitante& s, int n = 10) const;
    // The earlier treatments of the oncological annexes (surgery, then the annex's other
    // treatment); empty when none of the four is present.
    QString grupoTratamentosAnteriores(const QString& cirurgia, const QDate& dataCirurgia, const QString& nomeOutro,
                                       const QString& outro, const QString& nomeDataOutro, const QDate& dataOutro) const;
    // The schema gates every guide writer reads: 3.04.00 and later, and 3.02.02 exactly.
    bool versao304() const;
    bool versao30202() const;
    // A professional council's code in the form of the version: "6" before 3.03, "06" from
    // 3.03 on, whichever form the model holds.
    QString conselhoTISS(const QString& codigo) const;
    // The blocks the guide writers share. The beneficiary is written as its own texts;
    // outside the SP/SADT guide its newborn code keeps its blanks.
    // The SOAP annexes leave out the biometric identification (`tipoIdent`, template).
    void gravaBeneficiario(int n, const TbeneficiarioDados& b, bool aparaRN, bool biometria = true);
    QString grupoProfissional(int n, const QString& nome, const TcontratadoProfissionalDados& p) const;
    QString grupoExecutante(int n, const TdadosExecutante& e) const;
    QString grupoAutorizacao(int n, const CamposAutorizacao& a, bool internacao) const;
    QString grupoEquipe(int n, const TidentEquipe& e, bool grauSempre) const;
    // Which zero values of an executed procedure each guide leaves out.
    enum class FormaProcedimento { SADT, Internacao, Honorarios };
    QStringList textosProcedimento(int n, const CamposProcedimentoExecutado& p, FormaProcedimento forma) const;
    // The expense's opening with its code, then `servicosExecutados` (without the closing
    // of `despesa`), its quantity with `casas` decimals.
    QStringList textosDespesa(int n, const ToutrasDespesas& d, int casas) const;
    QString grupoValorTotal(int n, const TguiaValorTotal& v, bool qualquerValor) const;
    void renomeiaGerado();
    // The batch's rule for the guide being opened; false leaves it out until its closing.
    enum class TipoGuia { SADT, Consulta, ResumoInternacao, Odonto, Honorarios };
    bool admiteGuia(TipoGuia tipo, const QString& numeroGuia, const QString& registroANS);
    void recusaGuia(const QString& motivo);
    void abreGuia(TipoGuia tipo, const QString& numeroGuia, const QString& registroANS, const QString& elemento);
    // A valid batch's guides, kept by plan: a later batch of the same plan may not send them again.
    void registraLoteEnviado();
    // What the guide's items add up to, checked against its totals; an item that ends
    // before it starts, a period that does, a card number whose check digit is wrong, are
    // refused with their guide.
    void somaProcedimento(const CamposProcedimentoExecutado& p) const;
    void somaDespesa(const ToutrasDespesas& d) const;
    void confereTotal(const TguiaValorTotal& v) const;
    void confereTotalHonorarios(const util::Currency& total) const;
    void somaProcedimentoOdonto(const util::Currency& valor, const util::Currency& franquia);
    void confereTotalOdonto(const util::Currency& total, const util::Currency& franquias) const;
    void conferePeriodo(const QString& oQue, const QDate& inicio, const QTime& horaInicio, const QDate& fim,
                        const QTime& horaFim) const;
    void confereCNS(const QString& cns);
    struct ItensDaGuia {
        bool algum = false;
        TguiaValorTotal partes;
        util::Currency franquias;   // of a dental guide's procedures
        std::optional<TguiaValorTotal> total;   // as written, to check at the guide's end
    };
    mutable ItensDaGuia itensDaGuia_;
    QSet<QString> guiasDoLote_;
    QHash<QString, QHash<QString, QString>> guiasEnviadas_;   // plan's registration → guide → batch
    void fechaGuia(const QString& texto);

    bool XMLisValid_ = false;
    bool loteAberto_ = false;
    std::optional<TipoGuia> tipoLote_;
    int guiasNoLote_ = 0;
    bool guiaRecusada_ = false;
    QString hash_;
    // The refusals of values are found while the texts are built, by const routines too.
    mutable QStringList erros_;
    mutable QStringList errosLegiveis_;
    bool nomeGerado_ = false;
    SaidaTISS::Codificacao codificacao_ = SaidaTISS::Codificacao::Latin1;
    SaidaTISS saida_;
    QString guiaAtual_;
    mutable bool valoresRecusados_ = false;
    // A refused value, said in the error lists (under its guide) once.
    void recusaValor(const QString& frase) const;
    // The element whose value holds the character at `indice` of a written line.
    static QString campoEm(const QString& linha, qsizetype indice);
    // The line without the control characters of its values, each refused with its field;
    // `primeiro` is the first of them.
    QString recusaControles(const QString& texto, qsizetype primeiro);
    // A value the encoding cannot hold: its field, in the error lists.
    void recusaCaractere(const QString& linha, qsizetype indice);
    // The hash of what the file holds so far.
    QString hashDoArquivo();
    // A message that failed its checks is not kept as a message: the file is set aside as
    // "<name>.recusado" (XMLConfig.fileName names it then), the clerk is told.
    void descartaInvalida(const QString& aviso);
    QString avisoDeEsquema(const QString& oQue) const;
    QLocale formatos_;
};
