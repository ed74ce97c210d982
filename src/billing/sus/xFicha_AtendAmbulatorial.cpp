#include "billing/sus/xFicha_AtendAmbulatorial.h"

#include <QDateTime>

#include "billing/sus/xLaudosAIH.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"

using namespace laudoaih;

TFicha_AtendAmbulatorial::TFicha_AtendAmbulatorial()
    : TFormularioLaudo(report::Paper::A4, QStringLiteral("Ficha_AtendAmbulatorial"))
{
    title = QStringLiteral("Laudo Ambulatorial");
    figura(0, 60, 40, "Emblema");
    rotulo(70, QStringLiteral("Sistema Único de Saúde"), 150);
    rotulo(230, QStringLiteral("Laudo para Solicitação/Autorização de Procedimento Ambulatorial"), 380);
    campo(620, QStringLiteral("ATENDIMENTO"), "CODIGOCPS");
    pula(14);
    rotulo(70, QStringLiteral("SUS"), 40);
    pula(14);
    rotulo(70, QStringLiteral("Ministerio da Saúde"), 150);
    pula(20);
    secao(QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO DE SAÚDE"));
    campo(0, QStringLiteral("1 - NOME DO ESTABELECIMENTO SOLICITANTE"), "RAZAOSOCIAL", 560);
    campo(570, QStringLiteral("2 - CNES"), "CNES");
    pula();
    secao(QStringLiteral("IDENTIFICAÇÃO DO PACIENTE"));
    campo(0, QStringLiteral("3 NOME DO PACIENTE"), "A_NOME", 540);
    campo(550, QStringLiteral("4 N DO PRONTUARIO"), "CODIGOPAC");
    pula();
    campo(0, QStringLiteral("5 CARTÃO NACIONAL DE SAÚDE (CNS)"), "MATRICULA", 300);
    campo(310, QStringLiteral("6 DATA DE NASCIMENTO"), "NASC", 200);
    rotulo(520, QStringLiteral("7 SEXO"), 40, "RotuloSexo");
    valor(560, "SEXO", 40);
    campo(610, QStringLiteral("8 RAÇA/COR"), "RACACOR");
    pula();
    campo(0, QStringLiteral("9 NOME DA MÃE"), "MAE", 480);
    campo(490, QStringLiteral("10 TELEFONE DE CONTATO"), "CELULAR");
    pula();
    campo(0, QStringLiteral("11 NOME DO RESPONSÁVEL"), "SEGURADO", 480);
    campo(490, QStringLiteral("12 TELEFONE DO RESPONSÁVEL"), "TELEFONE");
    pula();
    campo(0, QStringLiteral("13  ENDEREÇO (RUA, NUMERO, BAIRRO)"), "ENDERECO");
    pula();
    campo(0, QStringLiteral("14 MUNICIPIO DE RESIDÊNCIA"), "CIDADE", 320);
    rotulo(330, QStringLiteral("15 COD. IBGE"), 140);
    campo(480, QStringLiteral("16 UF"), "UF", 80);
    campo(570, QStringLiteral("17 CEP"), "CEP");
    pula();
    secao(QStringLiteral("PROCEDIMENTO SOLICITADO(S)"));
    for (const char* nome : {"NOME DO PROCEDIMENTO PRINCIPAL", "NOME DO PROCEDIMENTO SECUNDÁRIO",
                             "NOME DO PROCEDIMENTO SECUNDÁRIO"}) {
        rotulo(0, QStringLiteral("COD. DO PROCEDIMENTO"), 150);
        rotulo(160, QString::fromUtf8(nome), 400);
        rotulo(620, QStringLiteral("QTDE"));
        pula(26);
    }
    secao(QStringLiteral("JUSTIFICATIVA DO(S) PROCEDIMENTO(S) SOLICITADO(S)"));
    campo(0, QStringLiteral("DESCRIÇÃO DO DIAGNÓSTICO"), "DIAGNOSTICO", 400);
    campo(410, QStringLiteral("CID 10 PRINCIPAL"), "A_CID", 130);
    rotulo(550, QStringLiteral("CID10 SECUNDÁRIO"), 90);
    rotulo(640, QStringLiteral("CID10 CAUSAS "));
    pula();
    rotulo(0, QStringLiteral("RESUMO DA ANAMNESE E EXAME FISICO"));
    pula();
    texto("EXAME", 60);
    rotulo(0, QStringLiteral("EXAMES COMPLEMENTARES REALIZADOS"));
    pula(40);
    rotulo(0, QStringLiteral("JUSTIFICATIVA DO PROCEDIMENTO"));
    pula(40);
    secao(QStringLiteral("SOLICITAÇÃO"));
    campo(0, QStringLiteral("NOME PROFISSIONAL SOLICITANTE"), "NOMEMEDICO", 420);
    rotulo(430, QStringLiteral("DATA DA SOLICITAÇÃO"), 140);
    rotulo(580, QStringLiteral("ASSINATURA E CARIMBO"));
    pula();
    rotulo(0, QStringLiteral("DOCUMENTO"), 70);
    valor(70, "CAIXACPF", 110);
    rotulo(180, QStringLiteral("(         )CNS"), 90);
    campo(280, QStringLiteral("N DOCUMENTO(CPS/CNS)PROFISSIONAL SOLICITANTE"), "CPFMEDICO");
    pula();
    secao(QStringLiteral("AUTORIZAÇÃO"));
    rotulo(0, QStringLiteral("NOME PROFISSIONAL AUTORIZADOR"), 300);
    rotulo(310, QStringLiteral("COD. ORGAO EMISSOR"), 150);
    rotulo(470, QStringLiteral("N AUTORIZAÇÃO APAC"));
    pula();
    rotulo(0, QStringLiteral("DOCUMENTO"), 70);
    rotulo(70, QStringLiteral("(         )CPF"), 110);
    rotulo(180, QStringLiteral("(         )CNS"), 90);
    rotulo(280, QStringLiteral("N DOCUMENTO(CPS/CNS)PROFISSIONAL AUTORIZADOR"));
    pula();
    rotulo(0, QStringLiteral("DATA AUTORIZAÇÃO"), 200);
    rotulo(210, QStringLiteral("ASSINAATURA E CARIMBO"), 200);
    rotulo(420, QStringLiteral("PERIODO VALIDADE APAC"));
    pula();
    secao(QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO DE SAÚDE (EXECUTANTE)"));
    rotulo(0, QStringLiteral(" NOME FANTASIA DO ESTABELECIMENTO DE SAÚDE EXECUTANTE"), 560);
    rotulo(570, QStringLiteral("CNES "));
    rodapeAtendente();
}

void TFicha_AtendAmbulatorial::preenche()
{
    // The establishment block shows the company that bills the plan; the one found comes back.
    const EmpresaDoPlano empresaDoPlano(valorCps("CONVENIO").toInt());
    Dados->FixaPaciente(cps("CODIGOPAC"));
    figuras_[0]->image = emblema(QStringLiteral("SUS"));
    poe("CODIGOCPS", cps("CODIGOCPS"));
    poe("RAZAOSOCIAL", empresa("RAZAOSOCIAL"));
    poe("CNES", empresa("CNES"));
    for (const char* c : {"A_NOME", "MATRICULA", "SEXO", "MAE", "CELULAR", "SEGURADO", "TELEFONE", "CIDADE", "UF", "CEP"})
        poe(c, paciente(c));
    poe("CODIGOPAC", cps("CODIGOPAC"));
    poe("NASC", data(impint::valorDe(Dados->Paciente, "NASC")));
    poe("RACACOR", paciente("RacaCorDescric"));
    poe("ENDERECO", paciente("ENDERECO") + u' ' + paciente("NUMERO") + u' ' + paciente("BAIRRO"));
    // With a discharge date the sex prints without its caption.
    some("RotuloSexo", valorCps("DATASAIDA").isNull());
    poe("DIAGNOSTICO", descrCID(cps("A_CID")));
    poe("A_CID", cps("A_CID"));
    const db::Field* exame = Dados->CPS1 ? Dados->CPS1->findField(QStringLiteral("EXAME")) : nullptr;
    poe("EXAME", exame && !exame->isNull() ? TextoRichEdit(ui::DBRichEdit::storedValue(*exame), false) : QString());
    const bool medico = parametro("MediconoAPAC") != QLatin1String("N");
    poe("NOMEMEDICO", cps("NOMEMEDICO"));
    poe("CPFMEDICO", cps("CPFMEDICO"));
    some("NOMEMEDICO", medico);
    some("CPFMEDICO", medico);
    poe("CAIXACPF", medico ? QStringLiteral("(    X     )CPF") : QStringLiteral("(          )CPF"));
    if (emBranco)
        for (const char* c : {"A_NOME", "MATRICULA", "NASC", "MAE", "CODIGOPAC", "SEXO", "RAZAOSOCIAL", "CELULAR"})
            some(c);
    poeAtendente();
    emBranco = false;
}

TFicha_AtendAmbulatorial& Ficha_AtendAmbulatorial()
{
    return FormaUnica<TFicha_AtendAmbulatorial>();
}

void ImprimeAtendAmbulatorial()
{
    TFicha_AtendAmbulatorial& f = Ficha_AtendAmbulatorial();
    f.emBranco = ui::Dialogs::ask(QStringLiteral("Imprimir Formulário em Branco?"));
    f.Imprime(false);
}
