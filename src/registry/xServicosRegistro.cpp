#include "registry/xServicosRegistro.h"

#include "data/cadastros/xServicosCadastro.h"
#include "data/xGanchoListaPacientes.h"
#include "registry/Pacientes.h"
#include "registry/xConsultaListaPac.h"
#include "registry/xDadosCEP.h"
#include "registry/xfonetica.h"

void LigaServicosRegistro()
{
    ServicosDeCadastro() = {
        .geraFonetica = GeraFonetica,
        .buscaEndereco = [](const QString& cep) { return CriaDadosCEP().BuscaEndereco(cep); },
    };
    // "&Cadastrar Paciente" of the patient list: the registry including the typed name.
    CadastraPacienteDaLista() = [](const QString& nome) { AbreCad_Pacientes({.incluir = true, .nome = nome}); };
    // F1 in a patient field of the forms below the registry.
    EscolhePacienteDaLista() = [](QWidget* chamador) {
        TConsultaListaPac* lista = ConsultaListaPac ? ConsultaListaPac : CriaConsultaListaPac(chamador);
        return lista->ShowPaciente() == 1 ? int(lista->CodigoPacNo()) : 0;
    };
    // After an inclusion the new patient gets his results-site login by WhatsApp.
    MandaWhatsappPaciente() = [] {
        if (Cad_Pacientes)
            Cad_Pacientes->EnviaSenhaWhatsapp(false);
    };
}
