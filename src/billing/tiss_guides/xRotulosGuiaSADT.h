// The labels of the SP/SADT guide form that its set-up and bands fill, for either layout;
// a label the layout has not stays null.
#pragma once

#include <array>

namespace report {
class Label;
}

struct RotulosGuiaSADT {
    report::Label *w_Guia = nullptr, *w_GuiaPrincipal = nullptr, *w_CodigoCPS = nullptr, *w_ANS = nullptr,
                  *w_NumeroPrestador = nullptr, *w_DataAutoriza = nullptr, *w_Senha = nullptr, *w_ValidadeSenha = nullptr,
                  *w_Emissao = nullptr, *w_Matricula = nullptr, *w_Plano = nullptr, *w_ValidadeCarteira = nullptr,
                  *w_Nome = nullptr, *w_Cartao = nullptr, *QR12 = nullptr;
    report::Label *w_CNPJSol = nullptr, *w_RazaoSocialSol = nullptr, *w_CNESSol = nullptr, *w_MedicoSolicita = nullptr,
                  *w_TipoConselhoSol = nullptr, *w_CremebSol = nullptr, *w_UFSol = nullptr, *w_CBOSol = nullptr,
                  *w_Tipo = nullptr, *w_DataSolicitacao = nullptr, *w_CidCodigo = nullptr, *w_CID = nullptr;
    std::array<report::Label*, 5> w_tabela{}, cod{}, proc{}, qtde{}, aut{};
    report::Label *w_CNPJ = nullptr, *w_ProfExecutante = nullptr, *QRLabel106 = nullptr, *w_Endereco = nullptr,
                  *w_Municipio = nullptr, *w_UF = nullptr, *w_IBGE = nullptr, *w_CEP = nullptr, *w_CNES = nullptr;
    // The one executing professional of the older layout.
    report::Label *w_CPF = nullptr, *w_Medico = nullptr, *w_TipoConselhoExec = nullptr, *w_CREMEB = nullptr,
                  *w_UFCREMEB = nullptr, *w_CBOS = nullptr, *w_Grau = nullptr;
    report::Label *w_TipoAtendimento = nullptr, *w_Acidente = nullptr, *w_TipoConsulta = nullptr,
                  *w_Encerramento = nullptr, *w_Motivo = nullptr, *w_TipoDoenca = nullptr, *w_TempoDoenca = nullptr;
    // One execution line, left to right (the third the "a" between the hours).
    std::array<report::Label*, 13> linha{};
    // The executing team of 3.00.01.
    std::array<report::Label*, 4> grauPart{}, codOperadora{}, NomeProf{}, w_TipoConselho{}, NumConselho{}, UF{},
        QRLabelCBO{};
    std::array<report::Label*, 10> ProcSerie{};
    report::Label *w_Observacao = nullptr, *w_Hon = nullptr, *w_Tax = nullptr, *w_Mat = nullptr, *w_OPME = nullptr,
                  *w_Med = nullptr, *w_Diarias = nullptr, *w_Gases = nullptr, *w_TotalGeral = nullptr;
    // The dated signature boxes: requester, authoriser, beneficiary, contractor.
    report::Label *QRLabel108 = nullptr, *QRLabel107 = nullptr, *w_DataBeneficiario = nullptr,
                  *w_DataContratado = nullptr, *w_Usuario = nullptr, *w_ApelidoEmpresa = nullptr,
                  *w_RazaoExecutante = nullptr;
    report::Label* TotalPaginas = nullptr;   // "/" and the page count
};
