/*
 * Holds the element table of the triage answer and the hook through which a service proxy is made.
 * The table pairs an element name with a pointer to the matching member, so a serialiser can loop
 * over a pacienteResposta instead of naming its fields. The hook is one process-wide std::function
 * that starts empty. Once a client has assigned it, GetIntegracaoWS forwards its arguments to it
 * and hands the resulting proxy to the caller, who owns it.
 */
#include "data/xIntegracaoWS.h"

// Returns a reference to one shared table. An entry holds no patient of its own: with p a
// pacienteResposta, p.*campo reaches the Especificado, whose especificado() tells whether the
// element was set.
const std::array<pacienteResposta::Membro, 80>& pacienteResposta::membros()
{
    // The size 80 is repeated in the header and must match the rows here: a surplus row does not
    // compile, while a missing one leaves a last entry with null nome and null campo, which a loop
    // over the table would then use. The names are plain strings that the compiler does not check
    // against the members, so spellings such as statusClassifacao and triagem_id stay as they are,
    // and quaisMedicamento and quaisMedicamentos are two separate elements.
    static const std::array<Membro, 80> lista{{
        {"abortos", &pacienteResposta::abortos},
        {"alergias", &pacienteResposta::alergias},
        {"alergiasDescricao", &pacienteResposta::alergiasDescricao},
        {"altura", &pacienteResposta::altura},
        {"atendimento", &pacienteResposta::atendimento},
        {"avaliacaoMedidasClinicas", &pacienteResposta::avaliacaoMedidasClinicas},
        {"bcf", &pacienteResposta::bcf},
        {"calculoScoreVipe", &pacienteResposta::calculoScoreVipe},
        {"coletaNaoAutorizada", &pacienteResposta::coletaNaoAutorizada},
        {"dataNascimento", &pacienteResposta::dataNascimento},
        {"departamentoId", &pacienteResposta::departamentoId},
        {"discriminador", &pacienteResposta::discriminador},
        {"discriminadorId", &pacienteResposta::discriminadorId},
        {"dor", &pacienteResposta::dor},
        {"dpp", &pacienteResposta::dpp},
        {"dum", &pacienteResposta::dum},
        {"encaminhamentos", &pacienteResposta::encaminhamentos},
        {"episodio", &pacienteResposta::episodio},
        {"estabelecimentoSaude", &pacienteResposta::estabelecimentoSaude},
        {"fimClassificacao", &pacienteResposta::fimClassificacao},
        {"fluxograma", &pacienteResposta::fluxograma},
        {"fluxogramaId", &pacienteResposta::fluxogramaId},
        {"freqRespiratoria", &pacienteResposta::freqRespiratoria},
        {"gestacoes", &pacienteResposta::gestacoes},
        {"glasgow", &pacienteResposta::glasgow},
        {"glicose", &pacienteResposta::glicose},
        {"gravida", &pacienteResposta::gravida},
        {"historicoDoenca", &pacienteResposta::historicoDoenca},
        {"historicoDoencaDescricao", &pacienteResposta::historicoDoencaDescricao},
        {"horarioUltimaDose", &pacienteResposta::horarioUltimaDose},
        {"idade", &pacienteResposta::idade},
        {"igDias", &pacienteResposta::igDias},
        {"igSemana", &pacienteResposta::igSemana},
        {"inicioClassificacao", &pacienteResposta::inicioClassificacao},
        {"inicioEpisodio", &pacienteResposta::inicioEpisodio},
        {"justificativa", &pacienteResposta::justificativa},
        {"motivoConsulta", &pacienteResposta::motivoConsulta},
        {"movimentoFetal", &pacienteResposta::movimentoFetal},
        {"necessidadePaciente", &pacienteResposta::necessidadePaciente},
        {"nome", &pacienteResposta::nome},
        {"observacao", &pacienteResposta::observacao},
        {"origem", &pacienteResposta::origem},
        {"oxigenio", &pacienteResposta::oxigenio},
        {"partoCesaria", &pacienteResposta::partoCesaria},
        {"partoNormal", &pacienteResposta::partoNormal},
        {"partos", &pacienteResposta::partos},
        {"peso", &pacienteResposta::peso},
        {"portaEntrada", &pacienteResposta::portaEntrada},
        {"pressaoDeitadoDiast", &pacienteResposta::pressaoDeitadoDiast},
        {"pressaoDeitadoSist", &pacienteResposta::pressaoDeitadoSist},
        {"pressaoDiastolica", &pacienteResposta::pressaoDiastolica},
        {"pressaoSistolica", &pacienteResposta::pressaoSistolica},
        {"prioridade", &pacienteResposta::prioridade},
        {"prioridadeId", &pacienteResposta::prioridadeId},
        {"prioritario", &pacienteResposta::prioritario},
        {"prontuarioEletronico", &pacienteResposta::prontuarioEletronico},
        {"pulso", &pacienteResposta::pulso},
        {"quaisAcompanhamentoPediatrico", &pacienteResposta::quaisAcompanhamentoPediatrico},
        {"quaisDoencasPrevia", &pacienteResposta::quaisDoencasPrevia},
        {"quaisMedicamento", &pacienteResposta::quaisMedicamento},
        {"quaisMedicamentos", &pacienteResposta::quaisMedicamentos},
        {"queixa", &pacienteResposta::queixa},
        {"registroProfissional", &pacienteResposta::registroProfissional},
        {"senha", &pacienteResposta::senha},
        {"servicoAuxiliar", &pacienteResposta::servicoAuxiliar},
        {"sexo", &pacienteResposta::sexo},
        {"status", &pacienteResposta::status},
        {"statusClassifacao", &pacienteResposta::statusClassifacao},
        {"subdiscriminador", &pacienteResposta::subdiscriminador},
        {"suspeita", &pacienteResposta::suspeita},
        {"temperatura", &pacienteResposta::temperatura},
        {"tempoClassificacao", &pacienteResposta::tempoClassificacao},
        {"tempoEspera", &pacienteResposta::tempoEspera},
        {"tipoChegada", &pacienteResposta::tipoChegada},
        {"tipoPulso", &pacienteResposta::tipoPulso},
        {"tipoSaturacao", &pacienteResposta::tipoSaturacao},
        {"transportado", &pacienteResposta::transportado},
        {"triagem_id", &pacienteResposta::triagem_id},
        {"usoMedicamento", &pacienteResposta::usoMedicamento},
        {"usuario", &pacienteResposta::usuario},
    }};
    return lista;
}

FabricaIntegracaoWS& FabricaDeIntegracaoWS()
{
    // Built on the first call, so an installer can assign it even during the static initialisation
    // of another unit. The reference returned lets that assignment replace the stored function.
    static FabricaIntegracaoWS fabrica;
    return fabrica;
}

std::unique_ptr<IntegracaoWS> GetIntegracaoWS(bool UseWSDL, const QString& Addr, ClienteSoap* HTTPRIO)
{
    // Calling an empty std::function would throw std::bad_function_call, so it is tested first and
    // a null proxy is returned instead. The address is not examined here: an empty one goes to the
    // factory as it is, and the factory may itself return null.
    return FabricaDeIntegracaoWS() ? FabricaDeIntegracaoWS()(UseWSDL, Addr, HTTPRIO) : nullptr;
}
