/*
 * Builds and fills the generic AIH admission request. The constructor lays out the page and
 * creates value labels known by name; preenche, which Prepara calls for each print, then writes
 * into them from the shared attendance, patient and company and from Entradas. A caller's entry
 * takes the place of the matching attendance column. Entradas must therefore be set before Prepara
 * or Imprime, and it goes back to its defaults once the filling steps have read it.
 */
#include "billing/sus/xFicha_InterSUSpe.h"

#include <QDateTime>

#include "billing/sus/xLaudosAIH.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

using namespace laudoaih;

// The x of each control is given in the call, while its y is the cursor that pula moves down, so
// the order of the calls is the order on the page. The names given here must match those the
// filling steps pass to poe and some.
TFicha_InterSUSpe::TFicha_InterSUSpe() : TFormularioLaudo(report::Paper::A4, QStringLiteral("Ficha_InterSUSpe"))
{
    title = QStringLiteral("Laudo AIH");
    // The emblem has to be created before the logo: figuras_ keeps creation order, and
    // preencheCabecalho writes the emblem to index 0 and the logo to index 1.
    figura(0, 60, 40, "Emblema");
    rotulo(70, QStringLiteral("Ministério da Saúde"), 120);
    rotulo(200, QStringLiteral("LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO"), 330);
    // Taking the picture's own width of 80 from largura_ sets it against the right margin whatever
    // the paper.
    figura(largura_ - 80, 80, 40, "LOGO");
    // This step of 14 and the next of 30 bring the cursor to 44, just below the 40-unit pictures,
    // so the company line does not run into them.
    pula(14);
    rotulo(200, QStringLiteral("INTERNAÇÃO HOSPITALAR"), 330);
    pula(30);
    valor(0, "RAZAOSOCIAL", 400);
    campo(420, QStringLiteral("CNPJ:"), "CNPJ", 200);
    pula();
    valor(0, "ENDERECOEMPRESA", 500);
    campo(520, QStringLiteral("DATA:"), "DATA", 90);
    valor(630, "HORA", 80);
    pula();
    secao(QStringLiteral("Identificação do Estabelecimento de Saúde"));
    estabelecimentos();
    secao(QStringLiteral("IDENTIFICAÇÃO DO PACIENTE"));
    campo(0, QStringLiteral("Nome do Paciente"), "A_NOME", 420);
    campo(430, QStringLiteral("Atendimento"), "CODIGOCPS", 140);
    campo(580, QStringLiteral("N. Prontuário"), "CODIGOPAC");
    pula();
    linhaDocumentos();
    campo(0, QStringLiteral("Nome da Mãe"), "MAE", 360);
    campo(370, QStringLiteral("Nome do Responsável"), "RESPONSAVEL");
    pula();
    campo(0, QStringLiteral("Telefone"), "TELEFONE", 180);
    campo(190, QStringLiteral("Telefone Celular"), "CELULAR", 200);
    campo(400, QStringLiteral("Identidade"), "IDENTIDADE", 160);
    campo(570, QStringLiteral("CPF"), "A_CPF");
    pula();
    campo(0, QStringLiteral("Endereço (Rua, Nº, Bairro)"), "ENDERECO");
    pula();
    campo(0, QStringLiteral("Municipio de Referência"), "CIDADE", 300);
    campo(310, QStringLiteral("Cód. IBGE do Município"), "IBGE", 190);
    campo(510, QStringLiteral("UF"), "UF", 60);
    campo(580, QStringLiteral("CEP"), "CEP");
    pula();
    campo(0, QStringLiteral("Naturalidade"), "NATURALIDADE");
    pula();
    secao(QStringLiteral("JUSTIFICATIVA DA INTERNAÇÃO"));
    // The two justification headings are values, not fixed captions, because preencheJustificativa
    // chooses their wording for each print.
    valor(0, "TITULOSINAIS");
    pula();
    // No pula follows, since texto moves the cursor past its own area: 40 units plus 2.
    texto("SINAIS", 40);
    valor(0, "TITULOCONDICOES");
    pula();
    texto("CONDICOES", 40);
    rotulo(0, QStringLiteral("Principais Resultados de Provas Diagnósticas (Resultados de Exames Realizados)"));
    pula();
    texto("RESULTADOS", 40);
    campo(0, QStringLiteral("Diagnóstico Inicial"), "DIAGNOSTICO", 440);
    campo(450, QStringLiteral("CID 10 Principal"), "CIDPRINCIPAL", 130);
    campo(590, QStringLiteral("CID Secundário"), "CIDSECUNDARIO");
    pula();
    secao(QStringLiteral("PROCEDIMENTO SOLICITADO"));
    campo(0, QStringLiteral("Descrição do Procedimento Solicitado"), "PROCDESCRICAO");
    pula();
    campo(0, QStringLiteral("Código do Procedimento"), "PROCCODIGO");
    pula();
    // RISCO has no caption beside it, so an empty entry leaves the line blank.
    valor(0, "RISCO", 300);
    pula();
    campo(0, QStringLiteral("Clínica"), "CLINICA", 240);
    campo(250, QStringLiteral("Caráter da Internação"), "CARATER", 200);
    campo(460, QStringLiteral("Data Internam."), "DATAINTERNACAO");
    pula();
    secao(QStringLiteral("PROFISSIONAL SOLICITANTE"));
    campo(0, QStringLiteral("Nome do Profissional Solicitante"), "PROFISSIONAL", 420);
    // The boxes are values placed before the fixed captions CNS and CPF, so that
    // preencheProfissional can mark one or leave both open.
    valor(430, "CAIXACNS", 70);
    rotulo(500, QStringLiteral("CNS"), 30);
    valor(530, "CAIXACPF", 70);
    rotulo(600, QStringLiteral("CPF"), 30);
    pula();
    campo(0, QStringLiteral("Nº Documento"), "DOCUMENTO", 300);
    campo(310, QStringLiteral("Nº Registro Conselho"), "CONSELHO", 200);
    campo(520, QStringLiteral("Data da Solicitação"), "DATASOLICITACAO");
    pula();
    rotulo(0, QStringLiteral("Assumo a inteira responsabilidade pela veracidade das declarações e dados acima sob pena "
                             "das sanções legais"));
    pula();
    secao(QStringLiteral("AUTORIZAÇÃO"));
    campo(0, QStringLiteral("Nome do Profissional Autorizador"), "AUTORIZADOR", 420);
    valor(430, "CAIXASAUTORIZADOR", 150);
    valor(590, "CPFAUTORIZADOR");
    pula();
    campo(0, QStringLiteral("Cód. Órgão Emissor"), "ORGAOEMISSOR", 250);
    campo(260, QStringLiteral("Tipo"), "TIPO", 120);
    rotulo(390, QStringLiteral("Data da Autorização"), 200);
    pula();
    rotulo(0, QStringLiteral("Situação do Laudo"), 110);
    rotulo(110, QStringLiteral("[   ] CANCELADO   [    ] AUTORIZADO  [   ] MP"), 300);
    rotulo(420, QStringLiteral("Problema"), 60);
    rotulo(480, QStringLiteral("[  ] SIM   [  ] NÃO"));
    pula();
    rotulo(0, QStringLiteral("nº da Autorização da Internação Hospitalar"));
    pula();
    rotulo(0, QStringLiteral("Atenção: Todos os campos são de preenchimento obrigatório"));
}

void TFicha_InterSUSpe::preenche()
{
    // The plan's company heads the form while it is filled; the one found comes back.
    const EmpresaDoPlano empresaDoPlano(valorCps("CONVENIO").toInt());
    // The patient is fixed from the attendance's CODIGOPAC before any step reads a patient column;
    // with the order reversed the form could show another attendance's patient.
    Dados->FixaPaciente(cps("CODIGOPAC"));
    preencheCabecalho();
    preenchePaciente();
    preencheJustificativa();
    preencheDiagnostico();
    preencheProfissional();
    // The filling steps hold a reference to this same object, so the reset has to come after them.
    // A second Prepara or Imprime finds the defaults unless the caller sets the entries again.
    Entradas = EntradasLaudoAIH();
    // The only write of the forms: an attendance header left in edit is posted.
    db::DataSet& cps1 = *Dados->CPS1;
    if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert)
        cps1.post();
}

void TFicha_InterSUSpe::preencheCabecalho()
{
    const EntradasLaudoAIH& e = Entradas;
    poe("RAZAOSOCIAL", empresa("RAZAOSOCIAL"));
    poe("CNPJ", empresa("CNPJ"));
    poe("ENDERECOEMPRESA", empresa("ENDERECO") + QStringLiteral(", ") + empresa("NUMERO") + QStringLiteral(", ") +
                               empresa("BAIRRO") + QStringLiteral(" - ") + empresa("CIDADE") + QStringLiteral("/") +
                               empresa("UF") + QStringLiteral("  Tel - ") + empresa("TELEFONE"));
    // The logo is read only from an open company table that has a record. Otherwise the picture
    // stays empty, because Prepara has already cleared it.
    if (Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        figuras_[1]->loadFromData(Dados->Empresas->field(QStringLiteral("LOGO")).asBytes());
    figuras_[0]->image = emblema(QStringLiteral("SUS"));
    // From the attendance record no date is given: the date of printing.
    poe("DATA", e.Data ? *e.Data : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The hour is the clock at printing even when the caller supplies the date.
    poe("HORA", QStringLiteral("ás ") + QTime::currentTime().toString(QStringLiteral("hh:mm")));
    // Only the values are hidden. The caption "DATA:" is an unnamed label made by campo, so it
    // still prints when emissao is false.
    some("DATA", e.emissao);
    some("HORA", e.emissao);
    poeEstabelecimentos(false);
}

void TFicha_InterSUSpe::preenchePaciente()
{
    poe("A_NOME", paciente("A_NOME"));
    poe("CODIGOCPS", cps("CODIGOCPS"));
    poe("CODIGOPAC", paciente("CODIGOPAC"));
    // The card number wins; a blank one, spaces included, falls back to the patient's MATRICULA.
    const QString cartao = paciente("CARTAO").trimmed();
    poe("CNS", cartao.isEmpty() ? paciente("MATRICULA") : cartao);
    poe("NASC", data(impint::valorDe(Dados->Paciente, "NASC")));
    poe("SEXO", paciente("SexoDescric"));
    const QString raca = paciente("RacaCorDescric");
    poe("RACACOR", raca.trimmed().isEmpty() ? QStringLiteral("Sem Definição") : raca);
    poe("MAE", paciente("MAE"));
    poe("RESPONSAVEL", paciente("SEGURADO"));
    poe("TELEFONE", paciente("TELEFONE"));
    poe("CELULAR", paciente("CELULAR"));
    poe("IDENTIDADE", paciente("IDENTIDADE"));
    poe("A_CPF", paciente("A_CPF"));
    // Blank parts are skipped so that no stray comma prints: street "Rua A", no number and
    // district "Centro" give "Rua A, Centro".
    QStringList endereco;
    for (const char* c : {"ENDERECO", "NUMERO", "BAIRRO"})
        if (const QString v = paciente(c).trimmed(); !v.isEmpty())
            endereco << v;
    poe("ENDERECO", endereco.join(QStringLiteral(", ")));
    const QString cidade = paciente("CIDADE"), uf = paciente("UF");
    poe("CIDADE", cidade);
    poe("UF", uf);
    poe("CEP", paciente("CEP"));
    // The IBGE code is looked up by state and city together, so with either one blank the field
    // stays empty and no lookup is made.
    poe("IBGE", cidade.trimmed().isEmpty() || uf.trimmed().isEmpty() ? QString() : codigoIBGE(uf, cidade, false));
    poe("NATURALIDADE", paciente("NATURALIDADE"));
}

void TFicha_InterSUSpe::preencheJustificativa()
{
    const EntradasLaudoAIH& e = Entradas;
    // An entry that is set but empty still counts as set: it prints blank and does not fall back
    // to the column. The same holds for the other optional entries of this form.
    const QString sinais = e.Sinais ? *e.Sinais : cps("AIH20");
    const QString condicoes = e.Condicoes ? *e.Condicoes : cps("AIH21");
    poe("RESULTADOS", e.Resultados ? *e.Resultados : cps("AIH22"));
    poe("SINAIS", sinais);
    // Without a text for the conditions, one heading covers both subjects and the second heading
    // and its area are hidden. Prepara enables them again before the next print.
    if (condicoes.trimmed().isEmpty()) {
        poe("TITULOSINAIS", QStringLiteral("Principais Sinais e Sintomas Clínicos/Condições que Justifiquem a Internação"));
        some("TITULOCONDICOES");
        some("CONDICOES");
        return;
    }
    poe("TITULOSINAIS", QStringLiteral("Principais Sinais e Sintomas Clínicos"));
    poe("TITULOCONDICOES", QStringLiteral("Condições que Justifiquem a Internação"));
    poe("CONDICOES", condicoes);
    // With this setting on, the conditions are hidden even though they were filled, and the first
    // heading keeps its short wording.
    if (ligado("InstLaudoAIHSemCondicoes")) {
        some("TITULOCONDICOES");
        some("CONDICOES");
    }
}

void TFicha_InterSUSpe::preencheDiagnostico()
{
    const EntradasLaudoAIH& e = Entradas;
    QString cid = e.CidPrincipal ? *e.CidPrincipal : cps("A_CID");
    QString cidDescricao;
    // The description is chosen apart from the printed code and does not look at CidPrincipal.
    // With admissao "S" it comes from A_CID; otherwise from xcid, and a blank xcid falls back to
    // A_CID unless veiodeonde is "A", in which case the blank code itself is looked up.
    if (e.admissao == QLatin1String("S")) {
        cidDescricao = descricaoCID(cps("A_CID"));
    } else {
        QString x = e.xcid;
        if (x.trimmed().isEmpty() && e.veiodeonde != QLatin1String("A"))
            x = cps("A_CID");
        cidDescricao = descricaoCID(x);
    }
    poe("DIAGNOSTICO", cidDescricao);
    poe("CIDPRINCIPAL", cid);
    poe("CIDSECUNDARIO", e.CidSecundario ? *e.CidSecundario : cps("CID1"));
    poe("PROCDESCRICAO", e.ProcedimentoDescricao);
    poe("PROCCODIGO", e.ProcedimentoCodigo);
    // The procedure is always written but shows only when MostraCampo is true, and its default is
    // false; the captions print either way.
    some("PROCDESCRICAO", e.MostraCampo);
    some("PROCCODIGO", e.MostraCampo);
    poe("RISCO", e.Risco);
    poeClinica(e);
    poe("CARATER", carater(cps("ORIGEM")));
    poe("DATAINTERNACAO", e.DataInternacao ? *e.DataInternacao : data(valorCps("A_DATAFAT")));
    some("DATAINTERNACAO", e.internacao);
}

void TFicha_InterSUSpe::preencheProfissional()
{
    const EntradasLaudoAIH& e = Entradas;
    const Profissional p = profissionalSolicitante(e.x_Medico, e.admissao);
    poe("PROFISSIONAL", p.nome);
    // An empty document leaves both boxes open. Otherwise exactly one is marked: CNS when
    // documentoECNS says so, CPF in the remaining case.
    const QString documento = p.documento();
    poe("DOCUMENTO", documento);
    const bool cns = p.documentoECNS();
    poe("CAIXACNS", !documento.isEmpty() && cns ? QStringLiteral("[ X ]") : QStringLiteral("[   ]"));
    poe("CAIXACPF", !documento.isEmpty() && !cns ? QStringLiteral("[ X ]") : QStringLiteral("[   ]"));
    poe("DATASOLICITACAO", e.DataSolicitacao ? *e.DataSolicitacao : data(valorCps("SOLDATA")));
    poeAutorizador(true);
    poe("ORGAOEMISSOR", parametro("ORGAOEMISSORSUS"));
}

// The caller gets a reference and sets Entradas on the form itself before calling Imprime.
TFicha_InterSUSpe& Ficha_InterSUSpe()
{
    return FormaUnica<TFicha_InterSUSpe>();
}
