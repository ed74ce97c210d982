/*
 * Prints three sheets for a change of AIH procedure, built on one base that lays out the title,
 * establishment and patient and fills those shared fields. The derived constructors carry on from
 * where the base layout stops, and each preenche combines the shared fill helpers with its own
 * fields. The first sheet works under the plan's company, while the continuation and Goiás sheets
 * use the current one. Options such as MostraCampo and dataSolicitacao are members set before
 * printing and put back at the end of preenche, so they apply to one print.
 */
#include "billing/sus/xFicha_InterSUSLaudo.h"

#include <QDate>

#include "billing/sus/xLaudosAIH.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

using namespace laudoaih;

TLaudoMudancaBase::TLaudoMudancaBase(report::Paper papel, const QString& rodape, const QString& folha,
                                     bool cabecalhoEstado)
    : TFormularioLaudo(papel, rodape)
{
    title = QStringLiteral("Laudo de Mudança de Procedimento");
    // Only sheets that ask for the state heading have the letters, the secretariat line and
    // figuras_[0]. The first sheet passes false, so its preenche must not touch that picture.
    if (cabecalhoEstado) {
        valor(0, "LetraS", 30)->frame.setAll(true);
        valor(40, "LetrasESAB", 120)->frame.setAll(true);
        figura(largura_ - 90, 90, 40, "EMBLEMA");
        pula();
        valor(0, "SECRETARIA", 500);
        pula();
    }
    rotulo(0, QStringLiteral("LAUDO PARA SOLICITAÇÃO/AUTORIZAÇÃO DE MUDANÇA DE PROCEDIMENTO"), 560);
    rotulo(600, QStringLiteral("Folha"), 40);
    pula();
    rotulo(0, QStringLiteral("E DE PROCEDIMENTO (S) ESPECIAIS (AIS)"), 560);
    rotulo(600, folha, 40);
    pula(30);
    campo(0, QStringLiteral("Nome do Estabelecimento"), "ESTABELECIMENTO", 520);
    campo(530, QStringLiteral("CNES"), "CNES");
    pula();
    secao(QStringLiteral("IDENTIFICAÇÃO DO PACIENTE"));
    campo(0, QStringLiteral("Nome do Paciente"), "A_NOME", 520);
    campo(530, QStringLiteral("N. Prontuário"), "CODIGOPAC");
    pula();
    // The row is left open, with no pula after it. The first sheet continues it with the birth
    // date at 310, and the other two begin with a pula of their own to close it.
    campo(0, QStringLiteral("Cartão Nacional de Saúde (CNS)"), "CNS", 300);
}

// Fixes the patient before reading any of its fields, so derived sheets call this ahead of their
// own paciente() reads. porTipo is handed on to executante, which picks the establishment.
void TLaudoMudancaBase::preencheIdentificacao(bool porTipo)
{
    Dados->FixaPaciente(cps("CODIGOPAC"));
    const Estabelecimento x = executante(porTipo);
    poe("ESTABELECIMENTO", x.nome);
    poe("CNES", x.cnes);
    poe("A_NOME", paciente("A_NOME"));
    poe("CODIGOPAC", paciente("CODIGOPAC"));
    poe("CNS", paciente("MATRICULA"));
}

// The continuation sheet passes false because its layout has no PROFISSIONAL label; CPF and
// council are filled either way.
void TLaudoMudancaBase::preencheProfissional(bool nome)
{
    const Profissional p = profissionalMudanca();
    if (nome)
        poe("PROFISSIONAL", p.nome);
    poe("CPFPROFISSIONAL", p.cpf);
    poe("CONSELHO", p.cremeb);
}

// ------------------------------------------------------------ first sheet

TFicha_InterSUSLaudo::TFicha_InterSUSLaudo()
    : TLaudoMudancaBase(report::Paper::A4, QStringLiteral("Ficha_InterSUSLaudo"), QStringLiteral("1/1"), false)
{
    campo(310, QStringLiteral("Data de Nasc."), "NASC", 140);
    campo(460, QStringLiteral("Sexo"), "SEXO", 100);
    campo(570, QStringLiteral("Raça/Cor"), "COR");
    pula();
    campo(0, QStringLiteral("Nome da Mãe"), "MAE", 360);
    campo(370, QStringLiteral("Nome do Responsável"), "RESPONSAVEL");
    pula();
    campo(0, QStringLiteral("Endereço"), "ENDERECO", 420);
    campo(430, QStringLiteral("Município"), "CIDADE", 200);
    campo(640, QStringLiteral("UF"), "UF");
    pula();
    campo(0, QStringLiteral("Número da Autorização de Internação Hospitalar (AIH)"), "AUTORIZA");
    pula();
    secao(QStringLiteral("MUDANÇA DE PROCEDIMENTO"));
    campo(0, QStringLiteral("Diagnóstico"), "DIAGNOSTICO", 480);
    campo(490, QStringLiteral("CID 10 Principal"), "A_CID");
    pula();
    campo(0, QStringLiteral("CID 10 Secundário"), "CIDSECUNDARIO");
    pula();
    campo(0, QStringLiteral("Procedimento Anterior"), "DESCANTERIOR", 480);
    campo(490, QStringLiteral("Código"), "CODANTERIOR");
    pula();
    campo(0, QStringLiteral("Procedimento Novo"), "DESCNOVO", 480);
    campo(490, QStringLiteral("Código"), "CODNOVO");
    pula();
    campo(0, QStringLiteral("Procedimento Principal"), "PRINCIPAL");
    pula();
    secao(QStringLiteral("SOLICITAÇÃO DE PROCEDIMENTO (S) ESPECIAL (AIS)"));
    diarias();
    secao(QStringLiteral("JUSTIFICATIVA DA SOLICITAÇÃO"));
    texto("JUSTIFICATIVA", 60);
    secao(QStringLiteral("PROFISSIONAL SOLICITANTE"));
    campo(0, QStringLiteral("Nome"), "PROFISSIONAL", 360);
    campo(370, QStringLiteral("CPF"), "CPFPROFISSIONAL", 160);
    campo(540, QStringLiteral("Conselho"), "CONSELHO");
    pula();
    campo(0, QStringLiteral("Data da Solicitação"), "DATASOLICITACAO");
    pula();
    secao(QStringLiteral("AUTORIZAÇÃO"));
    rotulo(0, QStringLiteral("Profissional Autorizador          Cód. Órgão Emissor          Data          Assinatura"));
}

void TFicha_InterSUSLaudo::preenche()
{
    // A named local, so that the plan's company holds until preenche returns; an unnamed temporary
    // would end on this same line.
    const EmpresaDoPlano empresaDoPlano(valorCps("CONVENIO").toInt());
    preencheIdentificacao(true);
    poe("NASC", data(impint::valorDe(Dados->Paciente, "NASC")));
    poe("SEXO", paciente("SEXO"));
    poe("COR", paciente("COR"));
    poe("MAE", paciente("MAE"));
    // The mother is also printed as the person responsible, so the attendance's RESPONSAVEL is not
    // consulted on this sheet.
    poe("RESPONSAVEL", paciente("MAE"));
    poe("ENDERECO", paciente("ENDERECO"));
    poe("CIDADE", paciente("CIDADE"));
    poe("UF", paciente("UF"));
    poe("AUTORIZA", cps("AUTORIZA"));
    // The diagnosis and its code are filled only on request, and the flag drops to false below, so
    // each print has to ask again.
    if (MostraCampo) {
        poe("DIAGNOSTICO", descrCID(cps("A_CID")));
        poe("A_CID", cps("A_CID"));
    }
    // The secondary CID and the old and new procedures come from members the caller sets, not from
    // the attendance, and print empty when not set.
    poe("CIDSECUNDARIO", CidSecundario);
    poe("DESCANTERIOR", DescricaoAnterior);
    poe("CODANTERIOR", CodigoAnterior);
    poe("DESCNOVO", DescricaoNovo);
    poe("CODNOVO", CodigoNovo);
    poe("JUSTIFICATIVA", cps("MUDANCAPROCEDIMENTO"));
    preencheProfissional(true);
    // Runs after the fill, so one flag shows or hides the name, CPF and council together.
    for (const char* c : {"PROFISSIONAL", "CPFPROFISSIONAL", "CONSELHO"})
        some(c, profissional);
    poe("DATASOLICITACAO", data(valorCps("SOLDATA")));
    some("DATASOLICITACAO", dataSolicitacao);
    // Resets this print's inputs once all of them have been used. The date and professional return
    // to shown, the diagnosis to not filled, and the texts to empty, so an old procedure code
    // cannot appear on the next patient's sheet.
    MostraCampo = false;
    dataSolicitacao = true;
    profissional = true;
    CidSecundario.clear();
    CodigoAnterior.clear();
    DescricaoAnterior.clear();
    CodigoNovo.clear();
    DescricaoNovo.clear();
}

// ------------------------------------------------------------ continuation sheet

TFicha_InterSUSLaudo1::TFicha_InterSUSLaudo1()
    : TLaudoMudancaBase(report::Paper::Letter, QStringLiteral("Ficha_InterSUSLaudo1"), QStringLiteral("1/2"), true)
{
    pula();
    secao(QStringLiteral("SOLICITAÇÃO DE PROCEDIMENTO (S) ESPECIAL (AIS) - CONTINUAÇÃO"));
    rotulo(0, QStringLiteral("Procedimento Especial"), 480);
    rotulo(490, QStringLiteral("Código"), 120);
    rotulo(620, QStringLiteral("QTDE"));
    // Moves down 17 * 15 = 255, leaving an empty area under the three column captions for entries
    // made by hand.
    pula(17 * 15);
    secao(QStringLiteral("JUSTIFICATIVA DA SOLICITAÇÃO (Continuação)"));
    pula(60);
    secao(QStringLiteral("PROFISSIONAL SOLICITANTE"));
    campo(0, QStringLiteral("CPF"), "CPFPROFISSIONAL", 200);
    campo(210, QStringLiteral("Conselho"), "CONSELHO", 200);
    campo(420, QStringLiteral("Data da Solicitação"), "DATASOLICITACAO");
    pula();
    secao(QStringLiteral("AUTORIZAÇÃO"));
    rotulo(0, QStringLiteral("Profissional Autorizador          Cód. Órgão Emissor          Data          Assinatura"));
}

void TFicha_InterSUSLaudo1::preenche()
{
    const Secretaria s = secretariaContinuacao(empresa("UF"));
    poe("SECRETARIA", s.linha);
    // The letters give way when the company logo setting is on, as on the AIH request, but this
    // sheet loads no picture in their place.
    if (s.letras && !ligado("LaudoAIHLogoEmpresa")) {
        poe("LetraS", QStringLiteral("S"));
        poe("LetrasESAB", QStringLiteral("E   S   A   B"));
    } else {
        some("LetraS");
        some("LetrasESAB");
    }
    preencheIdentificacao(true);
    preencheProfissional(false);
    poe("DATASOLICITACAO", data(valorCps("SOLDATA")));
    some("DATASOLICITACAO", dataSolicitacao);
    // The flag goes back to false here, whereas the first sheet returns its own to true: on the
    // continuation the date shows only when asked for.
    dataSolicitacao = false;
}

// ------------------------------------------------------------ Goiás

TFicha_InterSUSLaudo2::TFicha_InterSUSLaudo2()
    : TLaudoMudancaBase(report::Paper::Letter, QStringLiteral("Ficha_InterSUSLaudo2"), QStringLiteral("1/1"), true)
{
    pula();
    campo(0, QStringLiteral("Procedimento Principal"), "NOMEPRINCIPAL", 480);
    campo(490, QStringLiteral("Código"), "CODPRINCIPAL");
    pula();
    campo(0, QStringLiteral("Diagnóstico"), "DIAGNOSTICO", 480);
    campo(490, QStringLiteral("CID 10 Principal"), "A_CID");
    pula();
    diarias();
    secao(QStringLiteral("JUSTIFICATIVA DA SOLICITAÇÃO"));
    pula(60);
    secao(QStringLiteral("PROFISSIONAL SOLICITANTE"));
    campo(0, QStringLiteral("Nome"), "PROFISSIONAL", 360);
    campo(370, QStringLiteral("CPF"), "CPFPROFISSIONAL", 160);
    campo(540, QStringLiteral("Conselho"), "CONSELHO");
    pula();
    campo(0, QStringLiteral("Data da Solicitação"), "DATASOLICITACAO");
}

void TFicha_InterSUSLaudo2::preenche()
{
    poe("SECRETARIA", QStringLiteral("SECRETARIA DA SAÚDE DO ESTADO DE GOIAS"));
    // The shared state heading creates these two letter boxes, which this state does not use, so
    // they are hidden and the emblem goes into the heading's picture.
    some("LetraS");
    some("LetrasESAB");
    figuras_[0]->image = emblema(QStringLiteral("GO"));
    preencheIdentificacao(true);
    // Finds the name of the attendance's principal procedure among its items. If the code appears
    // more than once, the lowest INDICE wins. The left join keeps an item whose service is not in
    // the catalogue, with a null name that prints as empty.
    const QVariantMap item = impint::linha(
        // The item's shown name is its catalogue name.
        QStringLiteral("SELECT FIRST 1 SUBSTRING(S.A_NOME FROM 1 FOR 70) AS A_NOME1 FROM CPS2 C "
                       "LEFT JOIN SERVICOS S ON (S.CODIGOSERV = C.CODIGOSERV) "
                       "WHERE C.CODIGOCPS2 = :CODIGOCPS AND C.CODIGOAMB = :PRINCIPAL ORDER BY C.INDICE"),
        {{QStringLiteral("CODIGOCPS"), valorCps("CODIGOCPS")}, {QStringLiteral("PRINCIPAL"), cps("PRINCIPAL")}});
    poe("NOMEPRINCIPAL", item.value(QStringLiteral("A_NOME1")).toString());
    // On this sheet the flag covers the professional as well as the code and diagnosis; the
    // procedure's name above is filled regardless.
    if (MostraCampo) {
        const QString grupo = cps("GRUPOSUS").trimmed();
        // With a group, group and code are joined before masking: "03" and "01" reach mascaraSUS
        // as "0301". Without one, the code prints unmasked.
        poe("CODPRINCIPAL", grupo.isEmpty() ? cps("PRINCIPAL") : mascaraSUS(grupo + cps("PRINCIPAL").trimmed()));
        poe("DIAGNOSTICO", descrCID(cps("A_CID")));
        poe("A_CID", cps("A_CID"));
        preencheProfissional(true);
    }
    // The request date is the day of printing, not the attendance's SOLDATA used by the other two
    // sheets.
    poe("DATASOLICITACAO", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    const bool semDiarias = ligado("InstMudancaProcGOSemDiarias");
    for (const char* c : {"DIARIA1", "DIARIA2", "DIARIA3", "DIARIA4", "ESPECIAIS"})
        if (report::Label* l = Valor(QString::fromLatin1(c)))
            l->enabled = !semDiarias;
    MostraCampo = false;
}

TFicha_InterSUSLaudo& Ficha_InterSUSLaudo()
{
    return FormaUnica<TFicha_InterSUSLaudo>();
}

TFicha_InterSUSLaudo1& Ficha_InterSUSLaudo1()
{
    return FormaUnica<TFicha_InterSUSLaudo1>();
}

TFicha_InterSUSLaudo2& Ficha_InterSUSLaudo2()
{
    return FormaUnica<TFicha_InterSUSLaudo2>();
}
