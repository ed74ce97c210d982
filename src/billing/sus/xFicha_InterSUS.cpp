/*
 * Lays out the state AIH request in the constructor and fills it in three steps: heading, patient,
 * then admission. Labels are tied to data by name, and pictures by the order in which the
 * constructor creates them. Callers reach the form through Ficha_InterSUS and put this print's
 * choices in Entradas before printing. Many of those choices are optional overrides, and the
 * attendance's own columns serve where none is given. The inputs are reset after the last step, so
 * one print's overrides do not reach the next.
 */
#include "billing/sus/xFicha_InterSUS.h"

#include "billing/sus/xLaudosAIH.h"
#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "inpatient/admission/xImpressosInternacao.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

using namespace laudoaih;

TFicha_InterSUS::TFicha_InterSUS() : TFormularioLaudo(report::Paper::Letter, QStringLiteral("Ficha_InterSUS"))
{
    title = QStringLiteral("Laudo AIH");
    campo(0, QStringLiteral("Atendimento"), "CODIGOCPS", 150);
    // The framed letters are empty values here, because preencheCabecalho decides for each print
    // whether they appear or give way to the company's logo.
    valor(160, "LetraS", 30)->frame.setAll(true);
    valor(200, "LetrasESAB", 120)->frame.setAll(true);
    valor(330, "LetrasSUS", 60)->frame.setAll(true);
    // Starting 90 short of the page width with a width of 90 puts the logo against the right edge.
    // It is the first picture created, hence figuras_[0] in preencheCabecalho.
    figura(largura_ - 90, 90, 40, "LOGO");
    pula();
    valor(0, "SECRETARIA", 500);
    pula();
    rotulo(0, QStringLiteral("LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO DE INTERNAÇÃO HOSPITALAR"));
    pula();
    campo(0, QStringLiteral("Data da Emissão:"), "DATAEMISSAO", 200);
    campo(210, QStringLiteral("Hora da Emissão:"), "HORAEMISSAO", 200);
    pula(30);
    estabelecimentos();
    secao(QStringLiteral("IDENTIFICAÇÃO DO PACIENTE"));
    campo(0, QStringLiteral("Nome do Paciente"), "A_NOME", 400);
    campo(410, QStringLiteral("Apelido"), "APELIDO", 160);
    campo(580, QStringLiteral("N. Prontuário"), "CODIGOPAC");
    pula();
    linhaDocumentos();
    rotulo(0, QStringLiteral("Possui outro Convênio"), 130);
    rotulo(130, QStringLiteral("[    ] SIM     [    ] NAO"), 200);
    pula();
    campo(0, QStringLiteral("Nome da Mãe"), "MAE", 360);
    campo(370, QStringLiteral("Nome do Responsável"), "RESPONSAVEL");
    pula();
    campo(0, QStringLiteral("Telefone"), "TELEFONE", 200);
    campo(210, QStringLiteral("Naturalidade"), "NATURALIDADE", 260);
    campo(480, QStringLiteral("UF"), "UFNATURALIDADE", 60);
    rotulo(550, QStringLiteral("Nacionalidade"), 80);
    rotulo(630, QStringLiteral("Brasileiro"));
    pula();
    campo(0, QStringLiteral("Endereço"), "ENDERECO", 400);
    campo(410, QStringLiteral("Número"), "NUMERO", 120);
    campo(540, QStringLiteral("Bairro"), "BAIRRO");
    pula();
    campo(0, QStringLiteral("Município"), "CIDADE", 260);
    campo(270, QStringLiteral("Cód. IBGE do Município"), "IBGE", 200);
    campo(480, QStringLiteral("CEP"), "CEP", 120);
    campo(610, QStringLiteral("UF"), "UF");
    pula();
    campo(0, QStringLiteral("Complemento"), "COMPLEMENTO");
    pula();
    rotulo(0, QStringLiteral("[  ] CPF        [X] RG        [  ] R. CIVIL        [  ]PIS/PASEP        [  ] IGNORADO"), 480);
    valor(490, "IDENTIDADE");
    pula();
    secao(QStringLiteral("DIRETOR CLÍNICO DO ESTABELECIMENTO EXECUTANTE"));
    campo(0, QStringLiteral("Nome"), "NOMEDIRETOR", 300);
    campo(310, QStringLiteral("CRM"), "RCPDIRETOR", 150);
    campo(470, QStringLiteral("CPF"), "CPFDIRETOR", 150);
    // This is the second picture created, so the stamp is figuras_[1]; adding a picture above this
    // point would shift that index.
    figura(630, 90, 40, "CARIMBO");
    pula(40);
    secao(QStringLiteral("JUSTIFICATIVA DA INTERNAÇÃO"));
    rotulo(0, QStringLiteral("Principais Sinais e Sintomas Clínicos"));
    pula();
    texto("SINAIS", 40);
    rotulo(0, QStringLiteral("Condições que justificam a Internação"));
    pula();
    texto("CONDICOES", 40);
    rotulo(0, QStringLiteral("Principais Resultados de Provas Diagnósticas (Resultados de Exames Realizados)"));
    pula();
    texto("RESULTADOS", 40);
    campo(0, QStringLiteral("Diagnóstico Inicial"), "DIAGNOSTICO", 400);
    campo(410, QStringLiteral("CID 10 Principal"), "CIDPRINCIPAL", 140);
    campo(560, QStringLiteral("Diagnóstico Secundário"), "CIDSECUNDARIO");
    pula();
    campo(0, QStringLiteral("N Notificação Compulsoria"), "NOTIFICACAO");
    pula();
    secao(QStringLiteral("PROCEDIMENTO SOLICITADO"));
    campo(0, QStringLiteral("Descrição"), "PROCDESCRICAO", 480);
    campo(490, QStringLiteral("Código"), "PROCCODIGO");
    pula();
    valor(0, "RISCO", 300);
    pula();
    rotulo(0, QStringLiteral("Cód. Caráter da Internação"), 150);
    valor(150, "ELETIVO", 30);
    rotulo(180, QStringLiteral("Eletivo"), 50);
    valor(240, "URGENCIA", 30);
    rotulo(270, QStringLiteral("U/E"), 40);
    campo(320, QStringLiteral("Clínica"), "CLINICA", 200);
    campo(530, QStringLiteral("Leito Complementar"), "LEITO");
    pula();
    secao(QStringLiteral("PROFISSIONAL SOLICITANTE"));
    campo(0, QStringLiteral("Nome"), "PROFISSIONAL", 360);
    campo(370, QStringLiteral("Nº Documento"), "DOCUMENTO", 200);
    campo(580, QStringLiteral("Conselho"), "CONSELHO");
    pula();
    campo(0, QStringLiteral("Data da Solicitação"), "DATASOLICITACAO", 300);
    campo(310, QStringLiteral("Data desejada p/ Internação"), "DATAINTERNACAO");
    pula();
    secao(QStringLiteral("PREENCHIMENTO EM CASO DE CAUSAS EXTERNAS (acidentes ou violências)"));
    rotulo(0, QStringLiteral("[  ] Acidente de Trabalho   Seguradora:        Empresa:        CNAE:        CBOR:"));
    pula();
    campo(0, QStringLiteral("Vínculo c/Previdência"), "PREVIDENCIA");
    pula();
    secao(QStringLiteral("AUTORIZAÇÃO"));
    campo(0, QStringLiteral("Profissional Autorizador"), "AUTORIZADOR", 360);
    valor(370, "CAIXASAUTORIZADOR", 150);
    valor(530, "CPFAUTORIZADOR");
    pula();
    rotulo(0, QStringLiteral("Cód. Órgão Emissor          Data da Autorização          Assinatura"));
    pula();
    rotulo(0, QStringLiteral("(Espaço Reservado para Colar a Etiqueta com dados da Autorização)"));
    pula();
    rotulo(0, QStringLiteral("Atenção: Todos os campos são de preenchimento obrigatório"));
}

void TFicha_InterSUS::preenche()
{
    // Comes first because the patient steps read the patient fixed here.
    Dados->FixaPaciente(cps("CODIGOPAC"));
    preencheCabecalho();
    preenchePaciente();
    preencheInternacao();
    // Must stay last: preencheCabecalho and preencheInternacao both read Entradas, the latter
    // through a reference.
    Entradas = EntradasLaudoAIH();
}

void TFicha_InterSUS::preencheCabecalho()
{
    poe("CODIGOCPS", cps("CODIGOCPS"));
    const Secretaria s = secretariaEstadual(empresa("UF"), empresa("CIDADE"));
    poe("SECRETARIA", s.linha);
    const bool logo = ligado("LaudoAIHLogoEmpresa");
    // The letters need both a state that uses them and the logo setting off. With s.letras true
    // and the logo on, they are hidden; with s.letras false and the logo off, they are hidden too,
    // but " SUS " still prints.
    if (s.letras && !logo) {
        poe("LetraS", QStringLiteral("S"));
        poe("LetrasESAB", QStringLiteral("E   S   A   B"));
    } else {
        some("LetraS");
        some("LetrasESAB");
    }
    if (logo) {
        some("LetrasSUS");
        // The picture is loaded only from an open company data set that has a row, since the field
        // could not be read otherwise.
        if (Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
            figuras_[0]->loadFromData(Dados->Empresas->field(QStringLiteral("LOGO")).asBytes());
    } else {
        poe("LetrasSUS", QStringLiteral(" SUS "));
    }
    poe("DATAEMISSAO", data(valorCps("A_DATAFAT")));
    poe("HORAEMISSAO", hora(valorCps("A_HORA")));
    // The dates are always set and then shown or hidden by the caller's choice, so the captions
    // remain with room to write.
    some("DATAEMISSAO", Entradas.emissao);
    some("HORAEMISSAO", Entradas.emissao);
    poeEstabelecimentos(true);
    poe("NOMEDIRETOR", empresa("NOMEDIRETOR"));
    poe("RCPDIRETOR", empresa("RCPDIRETOR"));
    poe("CPFDIRETOR", empresa("CPFDIRETOR"));
    figuras_[1]->loadFromData(carimbo());
}

void TFicha_InterSUS::preenchePaciente()
{
    for (const char* c : {"A_NOME", "APELIDO", "CODIGOPAC", "MAE", "TELEFONE", "NATURALIDADE", "ENDERECO", "NUMERO",
                          "BAIRRO", "CIDADE", "CEP", "UF", "COMPLEMENTO", "IDENTIDADE", "PREVIDENCIA"})
        poe(c, paciente(c));
    poe("UFNATURALIDADE", paciente("UF"));
    // The card number is taken from the first source that is not blank: the attendance's
    // MATRICULA, then the patient's CARTAO, then the patient's MATRICULA. A MATRICULA of three
    // spaces on the attendance trims to empty and so falls through to CARTAO. The last source is
    // used as it is, even when empty.
    QString cns = cps("MATRICULA").trimmed();
    if (cns.isEmpty())
        cns = paciente("CARTAO").trimmed();
    if (cns.isEmpty())
        cns = paciente("MATRICULA");
    poe("CNS", cns);
    poe("NASC", data(impint::valorDe(Dados->Paciente, "NASC")));
    poe("SEXO", paciente("SexoDescric"));
    poe("RACACOR", paciente("RacaCorDescric"));
    poe("RESPONSAVEL", cps("RESPONSAVEL"));
    // The code is looked up from the state and city together, as the patient record does not
    // supply it here.
    poe("IBGE", codigoIBGE(paciente("UF"), paciente("CIDADE"), true));
}

void TFicha_InterSUS::preencheInternacao()
{
    const EntradasLaudoAIH& e = Entradas;
    // Each of the three texts has the same precedence: free text, then the specific input, then
    // the attendance's column. Being set is what counts, not having content: with Livre1 unset and
    // Sinais set to an empty string, the block prints empty and AIH20 is not used.
    poe("SINAIS", e.Livre1 ? *e.Livre1 : (e.Sinais ? *e.Sinais : cps("AIH20")));
    poe("CONDICOES", e.Livre2 ? *e.Livre2 : (e.Condicoes ? *e.Condicoes : cps("AIH21")));
    poe("RESULTADOS", e.Livre3 ? *e.Livre3 : (e.Resultados ? *e.Resultados : cps("AIH22")));
    QString x = e.xcid;
    // A blank xcid falls back to the attendance's A_CID, except when veiodeonde is "A". So a blank
    // xcid with "A" stays blank, and descricaoCID receives that blank code.
    if (x.trimmed().isEmpty() && e.veiodeonde != QLatin1String("A"))
        x = cps("A_CID");
    poe("DIAGNOSTICO", descricaoCID(x));
    // The code is chosen separately from the description above: it follows CidPrincipal, not xcid,
    // so a caller that overrides one should consider the other.
    poe("CIDPRINCIPAL", e.CidPrincipal ? *e.CidPrincipal : cps("A_CID"));
    poe("CIDSECUNDARIO", e.CidSecundario ? *e.CidSecundario : cps("CID1"));
    poe("NOTIFICACAO", impint::campo(Dados->CPS5, "CID10"));
    poe("PROCDESCRICAO", e.ProcedimentoDescricao);
    poe("PROCCODIGO", e.ProcedimentoCodigo);
    // MostraCampo governs the procedure's description and code together, whatever text they were
    // given.
    some("PROCDESCRICAO", e.MostraCampo);
    some("PROCCODIGO", e.MostraCampo);
    poe("RISCO", e.Risco);
    // Exactly one box gets the X. ORIGEM "2" marks urgency; any other value, an empty one
    // included, marks elective.
    const bool urgencia = cps("ORIGEM") == QLatin1String("2");
    poe("URGENCIA", urgencia ? QStringLiteral("X") : QString());
    poe("ELETIVO", urgencia ? QString() : QStringLiteral("X"));
    poeClinica(e);
    QString ala, leito;
    // The bed is written only when the lookup succeeds, as ward and bed joined by a dash, for
    // example "B - 12".
    if (impint::alaELeitoDoLeito(ala, leito))
        poe("LEITO", ala + QStringLiteral(" - ") + leito);
    const Profissional p = profissionalSolicitante(e.x_Medico, e.admissao);
    poe("PROFISSIONAL", p.nome);
    poe("DOCUMENTO", p.documento());
    // A date given by the caller is already text and prints as it stands; the attendance's date
    // goes through data() first.
    poe("DATASOLICITACAO", e.DataSolicitacao ? *e.DataSolicitacao : data(valorCps("SOLDATA")));
    poe("DATAINTERNACAO", e.DataInternacao ? *e.DataInternacao : data(valorCps("A_DATAFAT")));
    some("DATAINTERNACAO", e.internacao);
    poeAutorizador(false);
}

TFicha_InterSUS& Ficha_InterSUS()
{
    return FormaUnica<TFicha_InterSUS>();
}
