#include "registry/xServicosRegistro.h"

#include "data/cadastros/xServicosCadastro.h"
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
    // After an inclusion the new patient gets his results-site login by WhatsApp.
    MandaWhatsappPaciente() = [] {
        if (Cad_Pacientes)
            Cad_Pacientes->EnviaSenhaWhatsapp(false);
    };
}
