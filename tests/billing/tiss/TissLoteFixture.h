// A guide-batch message: every guide of the model filled with one set of values (accents,
// blanks and lower case where the writers fold, trim or upper-case), and the writers of
// each guide called in their order with two procedures or teeth, two team members and one
// other expense.
#pragma once

#include "TissFixture.h"

#include <functional>
#include <string>

namespace tisstest {

// Builds a message with five kinds of guide and drives the writer over them. The preenche methods
// put fixed values into the model inside `tiss`, and the escreve methods call the writer's abre,
// gera and fecha steps in the order the document needs. The model keeps a single record for a
// repeated item such as a procedure, team member, tooth or diagnosis, so each one is filled and
// written before the next overwrites it. Calls run inside escrito(), which returns the bytes they
// add, or inside escreveLote(), which makes a whole message.
struct VersaoLote {
    TversionXSD valor;
    const char* sufixo;   // of the reviewed copies
    const char* pontos;
};
// The two sides of the 3.04 schema gate.
inline const VersaoLote kVersoesLote[] = {{v3_03_03, "v3_03_03", "3.03.03"}, {v3_05_00, "v3_05_00", "3.05.00"}};

// After construction every guide is filled, and a test changes fields through the accessors before
// it writes. A change to a procedure, team member or professional field does not survive the
// escreve method of that guide, which fills those records again in its loops; to test such a
// value, call the single writer steps directly.
class TissLote : public TissTeste {
protected:
    // Each call fills a different guide, so their order does not matter.
    TissLote()
    {
        tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = ENVIO_LOTE_GUIAS;
        tiss.mensagemTISS.prestadorParaOperadora.loteGuias.numeroLote = QStringLiteral(" 77 ");
        preencheSADT();
        preencheConsulta();
        preencheInternacao();
        preencheOdonto();
        preencheHonorarios();
    }

    // This accessor and the ones below return references into the model the writer reads, so an
    // assignment through them shows in the next write.
    TguiasTISS& guias() { return tiss.mensagemTISS.prestadorParaOperadora.loteGuias.guiasTISS; }
    TguiaSP_SADT& sadt() { return guias().guiaSP_SADT; }
    TguiaConsulta& consulta() { return guias().guiaConsulta; }
    TguiaResumoInternacao& internacao() { return guias().guiaResumoInternacao; }
    TguiaOdonto& odonto() { return guias().guiaOdonto; }
    TguiaHonorarios& honorarios() { return guias().guiaHonorarios; }

    // The text one or more writer calls append, in the message's number formats.
    std::string escrito(const std::function<void()>& escreve)
    {
        // Replaces whatever file name was set before, and the name stays in force after the call
        // returns.
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("trecho.xml"));
        tiss.geraCabecalho();
        // Without this flush, header bytes still waiting to be written would be missing from the
        // size taken next and would turn up in the returned fragment.
        tiss.descarregaArquivo();
        // A size in bytes, used as the offset where the fragment begins. If the header takes 500
        // bytes, the result starts at byte 500.
        const qsizetype cabecalho = conteudo(tiss.XMLConfig.fileName).size();
        escreve();
        // Brings the fragment itself to disk before the file is read again.
        tiss.descarregaArquivo();
        return conteudo(tiss.XMLConfig.fileName).mid(cabecalho).toStdString();
    }

    // A whole message file with the batch frame around the guides `escreve` writes.
    void escreveLote(const std::function<void()>& escreve)
    {
        // The file name is fixed, so a test finds the message through XMLConfig.fileName. Two
        // batches in one test share the name, and the first must be read before the second is
        // written.
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("lote.xml"));
        tiss.geraCabecalho();
        tiss.abreLoteGuias();
        // Must write only whole guides: the batch is already open here and is closed right after.
        escreve();
        tiss.fechaLoteGuias();
        tiss.geraRodape();
    }

    // Takes the amount as text with a decimal point, so the digits of a test value never pass
    // through a double.
    static util::Currency valor(const char* texto) { return util::Currency::parse(QString::fromLatin1(texto)); }

    // Shared by the SADT, consultation, hospital stay and dental guides. The fee guide sets its
    // own three beneficiary fields, so a change here does not reach it.
    static void preencheBeneficiario(TbeneficiarioDados& b)
    {
        // Blanks around leading zeros: a trim may take the blanks but must leave 0001234 whole.
        b.numeroCarteira = QStringLiteral(" 0001234 ");
        b.atendimentoRN = QStringLiteral("n");
        b.nomeBeneficiario = QStringLiteral(" maria joão conceição ");
        b.numeroCNS = QStringLiteral("700000000000005");
        b.tipoIdent = QStringLiteral("01");
        b.identificadorBeneficiario = QStringLiteral("abc");
    }

    static void preencheExecutante(TdadosExecutante& e)
    {
        e.identificadorContratado = QStringLiteral("11222333000181");
        e.nomeContratado = QStringLiteral("hospital são lucas");
        e.CNES = QStringLiteral(" 1234567 ");
    }

    // Member 1 gets one set of values and any other number gets the second. The first code is
    // eleven digits and the other has a letter and a hyphen, so both forms reach the writer.
    // Council, state and occupation are the same for both.
    static void preencheEquipe(TidentEquipe& e, int membro)
    {
        e.grauPart = membro == 1 ? QStringLiteral("00") : QStringLiteral("01");
        e.codProfissional = membro == 1 ? QStringLiteral("52998224725") : QStringLiteral("P-55");
        e.nomeProf = membro == 1 ? QStringLiteral("dra. lúcia") : QStringLiteral("dr. josé");
        e.conselho = QStringLiteral("06");
        e.numeroConselhoProfissional = QStringLiteral(" 12345 ");
        e.UF = QStringLiteral("sp");
        e.CBOS = QStringLiteral("225125");
    }

    // `item` becomes the sequence number and the quantity, and chooses the code: 1 gives 40301630,
    // any other value 40302040. The remaining fields are the same for every item.
    static void preencheProcedimento(CamposProcedimentoExecutado& p, int item)
    {
        p.sequencialItem = quint16(item);
        p.dataExecucao = QDate(2026, 12, 10);
        p.horaInicial = QTime(8, 0);
        p.horaFinal = QTime(8, 30);
        p.procedimento.codigoTabela = QStringLiteral("22");
        p.procedimento.codigoProcedimento = item == 1 ? QStringLiteral("40301630") : QStringLiteral("40302040");
        p.procedimento.descricaoProcedimento = QStringLiteral("hemograma com contagem");
        p.quantidadeExecutada = quint16(item);
        p.viaAcesso = QStringLiteral("1");
        p.tecnicaUtilizada = QStringLiteral("1");
        p.reducaoAcrescimo = valor("1");
        p.valorUnitario = valor("12.345");
        // A fixed amount, not worked out from the quantity. Two items add up to 2 x 24.69 = 49.38,
        // the figure preencheTotal() and the fee guide carry.
        p.valorTotal = valor("24.69");
    }

    static void preencheDespesa(ToutrasDespesas& d)
    {
        // Continues the numbering after procedures 1 and 2; itemVinculado below ties the expense
        // to procedure 1. A third procedure in the loops would collide with this number.
        d.sequencialItem = 3;
        d.codigoDespesa = QStringLiteral("03");
        d.itemVinculado = 1;
        TprocedimentoExecutadoOutras& s = d.servicosExecutados;
        s.dataExecucao = QDate(2026, 12, 10);
        s.horaInicial = QTime(9, 0);
        s.codigoTabela = QStringLiteral("19");
        s.codigoProcedimento = QStringLiteral("70000001");
        // A fraction, where the procedures have whole quantities: 1.5 x 4 = 6, the total below and
        // the materials amount of the guide.
        s.quantidadeExecutada = valor("1.5");
        s.unidadeMedida = QStringLiteral("036");
        s.reducaoAcrescimo = valor("1");
        s.valorUnitario = valor("4");
        s.valorTotal = valor("6");
        s.descricaoProcedimento = QStringLiteral("seringa descartável");
        s.registroANVISA = QStringLiteral("anv123");
        s.codigoRefFabricante = QStringLiteral("ref-9");
    }

    // These amounts are written by hand and follow from the procedures and the expense: 49.38 + 6
    // = 55.38. A change to an item's total or to the number of items written must be carried over
    // here.
    static void preencheTotal(TguiaValorTotal& v)
    {
        // The two procedures' totals and the one expense (materials) the guides write.
        v.valorProcedimentos = valor("49.38");
        v.valorMateriais = valor("6");
        v.valorTotalGeral = valor("55.38");
    }

    void preencheSADT()
    {
        TguiaSP_SADT& g = sadt();
        // Blanks and a short number together, so trimming has to come before any padding by
        // length.
        g.cabecalhoGuia.registroANS = QStringLiteral(" 5711 ");
        g.cabecalhoGuia.numeroGuiaPrestador = QStringLiteral(" G-100 ");
        g.cabecalhoGuia.guiaPrincipal = QStringLiteral("G-99");
        g.dadosAutorizacao.numeroGuiaOperadora = QStringLiteral("OP-1");
        g.dadosAutorizacao.dataAutorizacao = QDate(2026, 12, 1);
        g.dadosAutorizacao.senha = QStringLiteral("S-1");
        g.dadosAutorizacao.dataValidadeSenha = QDate(2026, 12, 31);
        g.dadosAutorizacao.ausenciaCodValidacao = QStringLiteral("01");
        preencheBeneficiario(g.dadosBeneficiario);
        g.dadosSolicitante.contratadoSolicitante.identificacaoContratado = QStringLiteral("98765");
        g.dadosSolicitante.contratadoSolicitante.nomeContratado = QStringLiteral("clínica saúde");
        TcontratadoProfissionalDados& p = g.dadosSolicitante.profissionalSolicitante;
        p.nomeProfissional = QStringLiteral("dr. antônio");
        p.conselhoProfissional = QStringLiteral("06");
        p.numeroConselhoProfissional = QStringLiteral("4321");
        p.UF = QStringLiteral("ba");
        p.CBOS = QStringLiteral("225125");
        g.dadosSolicitacao.dataSolicitacao = QDate(2026, 12, 2);
        g.dadosSolicitacao.caraterAtendimento = QStringLiteral("1");
        g.dadosSolicitacao.indicacaoClinica = QStringLiteral("dor lombar");
        preencheExecutante(g.dadosExecutante);
        g.dadosAtendimento.tipoAtendimento = QStringLiteral("05");
        g.dadosAtendimento.indicacaoAcidente = QStringLiteral("9");
        g.dadosAtendimento.tipoConsulta = QStringLiteral("1");
        // Leaves procedure 1 and member 1 in place for tests that call one writer step alone;
        // escreveSADT() fills both again for each item.
        preencheProcedimento(g.procedimentosExecutados, 1);
        preencheEquipe(g.procedimentosExecutados.equipeSadt, 1);
        preencheDespesa(g.outrasDespesas);
        g.observacao = QStringLiteral("retorno em 30 dias");
        preencheTotal(g.valorTotal);
    }

    // Needs preencheSADT() to have run, as only the procedure and team records are filled here.
    // All other sections are written from the values the model holds at the call.
    void escreveSADT()
    {
        TguiaSP_SADT& g = sadt();
        tiss.abreGuiaSADT();
        tiss.geraCabecalhoSADT();
        tiss.geraAutorizacaoSADT();
        tiss.geraBeneficiarioSADT();
        tiss.geraSolicitanteSADT();
        tiss.geraDadosSolicitacaoSADT();
        tiss.geraDadosExecutanteSADT();
        tiss.geraDadosAtendimentoSADT();
        tiss.abreProcedimentosExecutadosSADT();
        for (int item = 1; item <= 2; ++item) {
            // Refilled before the item is opened, so every step up to the closing one sees the
            // same item.
            preencheProcedimento(g.procedimentosExecutados, item);
            tiss.abreProcedimentoExecutadoSADT();
            tiss.geraProcedimentoSADT();
            for (int membro = 1; membro <= 2; ++membro) {
                // Overwrites the one team record just before it is written. The two passes yield
                // two team entries inside the same procedure.
                preencheEquipe(g.procedimentosExecutados.equipeSadt, membro);
                tiss.geraEquipeSADT();
            }
            tiss.fechaProcedimentoExecutadoSADT();
        }
        tiss.fechaProcedimentosExecutadosSADT();
        tiss.abreOutrasDespesasSADT();
        // The expense is not filled again, so a test's own values for it are written as they
        // stand.
        tiss.geraDespesaSADT();
        tiss.fechaOutrasDespesasSADT();
        // The totals follow the expenses in this guide, whereas the hospital stay guide writes
        // them before.
        tiss.geraValorTotalSADT(false);
        tiss.fechaGuiaSADT();
    }

    // This guide has a single procedure inside its attendance data and no team, expenses or
    // separate totals, so nothing in it is refilled during writing.
    void preencheConsulta()
    {
        TguiaConsulta& g = consulta();
        g.cabecalhoConsulta.registroANS = QStringLiteral("5711");
        g.cabecalhoConsulta.numeroGuiaPrestador = QStringLiteral(" C-1 ");
        g.numeroGuiaOperadora = QStringLiteral("OP-2");
        g.ausenciaCodValidacao = QStringLiteral("02");
        g.CodValidacao = QStringLiteral("V-1");
        preencheBeneficiario(g.dadosBeneficiario);
        preencheExecutante(g.contratadoExecutante);
        TcontratadoProfissionalDados& p = g.profissionalExecutante;
        p.nomeProfissional = QStringLiteral("dra. inês");
        p.conselhoProfissional = QStringLiteral("06");
        p.numeroConselhoProfissional = QStringLiteral("999");
        p.UF = QStringLiteral("rj");
        p.CBOS = QStringLiteral("225125");
        g.indicacaoAcidente = QStringLiteral("9");
        g.dadosAtendimento.dataAtendimento = QDate(2026, 12, 3);
        g.dadosAtendimento.tipoConsulta = QStringLiteral("1");
        g.dadosAtendimento.procedimento.codigoTabela = QStringLiteral("22");
        g.dadosAtendimento.procedimento.codigoProcedimento = QStringLiteral("10101012");
        g.dadosAtendimento.procedimento.valorProcedimento = valor("150");
        g.observacao = QStringLiteral("primeira consulta");
    }

    // No loops here: every section is written once, straight from the model, so any field a test
    // changes reaches the output step unaltered.
    void escreveConsulta()
    {
        tiss.abreGuiaConsulta();
        tiss.geraCabecalhoGuiaConsulta();
        tiss.geraBeneficiarioConsulta();
        tiss.geraContratadoExecutanteConsulta();
        tiss.geraProfissionalExecutanteConsulta();
        tiss.geraDadosAtendimentoConsulta();
        tiss.fechaGuiaConsulta();
    }

    void preencheInternacao()
    {
        TguiaResumoInternacao& g = internacao();
        g.cabecalhoGuia.registroANS = QStringLiteral("5711");
        g.cabecalhoGuia.numeroGuiaPrestador = QStringLiteral("I-1");
        // The text says it must never be written: finding it in the output would show that the
        // writer had begun to use this field. The validation code below serves the same end.
        g.cabecalhoGuia.guiaPrincipal = QStringLiteral("nunca escrita");
        g.numeroGuiaSolicitacaoInternacao = QStringLiteral(" SI-1 ");
        g.dadosAutorizacao.numeroGuiaOperadora = QStringLiteral("OP-3");
        g.dadosAutorizacao.dataAutorizacao = QDate(2026, 11, 30);
        g.dadosAutorizacao.senha = QStringLiteral("S-3");
        g.dadosAutorizacao.codValidacao = QStringLiteral("nunca escrito");
        preencheBeneficiario(g.dadosBeneficiario);
        preencheExecutante(g.dadosExecutante);
        TdadosInternacao& d = g.dadosInternacao;
        d.caraterAtendimento = QStringLiteral("2");
        d.tipoFaturamento = QStringLiteral("4");
        // The stay runs over a month end, from 30 November 14:00 to 4 December 10:00. The closing
        // hour is earlier than the opening one, so hours only make sense together with their
        // dates.
        d.dataInicioFaturamento = QDate(2026, 11, 30);
        d.horaInicioFaturamento = QTime(14, 0);
        d.dataFinalFaturamento = QDate(2026, 12, 4);
        d.horaFinalFaturamento = QTime(10, 0);
        d.tipoInternacao = QStringLiteral("1");
        d.regimeInternacao = QStringLiteral("1");
        d.declaracoes.declaracaoNascido = QStringLiteral("12345678901");
        g.dadosSaidaInternacao.indicadorAcidente = QStringLiteral("9");
        g.dadosSaidaInternacao.motivoEncerramento = QStringLiteral("12");
        preencheProcedimento(g.procedimentosExecutados, 1);
        preencheEquipe(g.procedimentosExecutados.identEquipe, 1);
        preencheTotal(g.valorTotal);
        preencheDespesa(g.outrasDespesas);
        g.observacao = QStringLiteral("alta médica");
    }

    // Here the stay data and the discharge data each have an opening and a closing call of their
    // own, and the pieces between must stay inside their pair.
    void escreveInternacao()
    {
        TguiaResumoInternacao& g = internacao();
        tiss.abreGuiaResumoInternacao();
        tiss.geraCabecalhoResumoInternacao();
        tiss.geraAutorizacaoResumoInternacao();
        tiss.geraBeneficiarioResumoInternacao();
        tiss.geraExecutanteResumoInternacao();
        tiss.abreDadosInternacao();
        tiss.geraDadosComplementaresInternacao();
        tiss.geraDeclaracoesResumoInternacao();
        tiss.fechaDadosInternacao();
        tiss.abreDadosSaidaInternacao();
        // The diagnosis field is filled only here, not by preencheInternacao(). A test that calls
        // geraDiagnosticoInternacao() alone has to set it first.
        for (const char* cid : {"J18", "I10"}) {
            g.dadosSaidaInternacao.diagnostico = QString::fromLatin1(cid);
            tiss.geraDiagnosticoInternacao();
        }
        // Written once, after both diagnoses and still inside the discharge data.
        tiss.geraDadosComplementaresSaidaInternacao();
        tiss.fechaDadosSaidaInternacao();
        tiss.abreProcedimentosExecutadosResumoInternacao();
        for (int item = 1; item <= 2; ++item) {
            preencheProcedimento(g.procedimentosExecutados, item);
            tiss.abreProcedimentoExecutadoResumoInternacao();
            tiss.geraProcedimentoResumoInternacao();
            for (int membro = 1; membro <= 2; ++membro) {
                preencheEquipe(g.procedimentosExecutados.identEquipe, membro);
                tiss.geraEquipeResumoInternacao();
            }
            tiss.fechaProcedimentoExecutadoResumoInternacao();
        }
        tiss.fechaProcedimentosExecutadosResumoInternacao();
        // Totals before expenses, the reverse of the SADT guide; do not align the two methods with
        // each other.
        tiss.geraValorTotalResumoInternacao(false);
        tiss.abreOutrasDespesasResumoInternacao();
        tiss.geraOutrasDespesasResumoInternacao();
        tiss.fechaOutrasDespesasResumoInternacao();
        tiss.fechaGuiaResumoInternacao();
    }

    // Unlike the other guides, most header and authorisation fields sit directly in the guide. The
    // teeth are left unset, as escreveOdonto() fills them while writing.
    void preencheOdonto()
    {
        TguiaOdonto& g = odonto();
        g.registroANS = QStringLiteral("5711");
        g.numeroGuiaPrestador = QStringLiteral("O-1");
        g.numeroGuiaPrincipal = QStringLiteral("O-0");
        g.dataAutorizacao = QDate(2026, 11, 20);
        g.senhaAutorizacao = QStringLiteral("S-4");
        g.validadeSenha = QDate(2026, 12, 20);
        g.numeroGuiaOperadora = QStringLiteral("OP-4");
        g.codValidacao = QStringLiteral("nunca escrito");
        preencheBeneficiario(g.dadosBeneficiario);
        g.planoBeneficiario = QStringLiteral("plano odontológico");
        g.nomeEmpresa = QStringLiteral("empresa ltda");
        g.nomeTitular = QStringLiteral("josé titular");
        TdadosProfissionaisResponsavel& p = g.dadosProfissionaisResponsavel;
        p.nomeProfSolic = QStringLiteral("dr. dentista");
        p.croSolic = QStringLiteral("111");
        // Lower case here and upper case for the executing professional's state, so both spellings
        // pass through the writer.
        p.ufSolic = QStringLiteral("mg");
        p.cbosSolic = QStringLiteral("223208");
        p.codigoProfExec = QStringLiteral("52998224725");
        p.nomeProfExec = QStringLiteral("dra. executora");
        p.croExec = QStringLiteral("222");
        p.ufExec = QStringLiteral("SP");
        p.cnesExec = QStringLiteral("7654321");
        p.cbosExec2 = QStringLiteral("223208");
        preencheProcedimentoOdonto(1);
        g.dataTerminoTrat = QDate(2026, 12, 12);
        g.tipoAtendimento = QStringLiteral("1");
        g.tipoFaturamento = QStringLiteral("4");
        // Two items of 10 units and 90 each: 2 x 10 = 20 here and 2 x 90 = 180 below.
        g.qtdTotalUS = valor("20");
        g.valorTotalProc = valor("180");
        g.observacao = QStringLiteral("tratamento concluído");
        g.odontoInicial.numeroGuiaAnexo = QStringLiteral("A-1");
        // Refers to this same guide, so it has to match numeroGuiaPrestador above.
        g.odontoInicial.numeroGuiaReferenciada = QStringLiteral("O-1");
        g.odontoInicial.situacaoInicial.doencaPeriodontal = boFalse;
        g.odontoInicial.situacaoInicial.alteracaoTecidoMole = boTrue;
        g.odontoInicial.situacaoInicial.observacao = QStringLiteral(" gengiva sensível ");
    }

    // Item 1 names a tooth and a face, and any other item only a region, which covers the output
    // with and without those two values.
    void preencheProcedimentoOdonto(int item)
    {
        TprocedimentosExecutadosOdonto& p = odonto().procedimentosExecutados;
        p.sequencialItem = quint16(item);
        p.procSolic.codigoTabela = QStringLiteral("22");
        p.procSolic.codigoProcedimento = item == 1 ? QStringLiteral("81000065") : QStringLiteral("85100196");
        p.procSolic.descricaoProcedimento = QStringLiteral("restauração");
        // The empty string is needed because the record is reused: without it, item 2 would still
        // carry tooth 11 from item 1. The same goes for the face below.
        p.denteRegiao.codDente = item == 1 ? QStringLiteral("11") : QString();
        p.denteRegiao.codRegiao = QStringLiteral("AS");
        p.denteFace = item == 1 ? QStringLiteral("O") : QString();
        p.qtdProc = 1;
        p.qtdUS = valor("10");
        p.valorProc = valor("90");
        p.autorizado = boTrue;
        p.dataRealizacao = QDate(2026, 12, 5);
    }

    // Each procedure opens and closes its own element, with no call for an outer list as in the
    // other guides that repeat procedures.
    void escreveOdonto()
    {
        tiss.abreGuiaOdonto();
        tiss.geraCabecalhoGuiaOdonto();
        tiss.geraBeneficiarioOdonto();
        tiss.geraPlanoBeneficiarioOdonto();
        tiss.geraProfissionaisResponsavelOdonto();
        for (int item = 1; item <= 2; ++item) {
            preencheProcedimentoOdonto(item);
            tiss.abreProcedimentosExecutadosOdonto();
            tiss.geraProcSolicOdonto();
            tiss.geraProcedimentoOdonto();
            tiss.fechaProcedimentosExecutadosOdonto();
        }
        tiss.geraDadosComplementaresOdonto();
        tiss.abreOdontoInicialOdonto();
        // The same opening and closing calls serve the annex batch, but the teeth go through
        // geraDentesOdonto() and are filled in the dental guide's own record.
        tiss.abreSituacaoClinica();
        Tdentes& d = odonto().odontoInicial.situacaoInicial.situacaoClinica.dentes;
        for (const char* dente : {"11", "21"}) {
            d.elementoDentario = QString::fromLatin1(dente);
            // Both teeth have the same condition, so only the tooth number tells the two entries
            // apart.
            d.condicaoClinica = QStringLiteral("H");
            tiss.geraDentesOdonto();
        }
        tiss.fechaSituacaoClinica();
        tiss.fechaOdontoInicialOdonto();
        tiss.fechaGuiaOdonto();
    }

    // Beneficiary and contractor have their own field names in this guide and are set here one by
    // one, without the shared helpers.
    void preencheHonorarios()
    {
        TguiaHonorarios& g = honorarios();
        g.cabecalhoGuia.registroANS = QStringLiteral("5711");
        g.cabecalhoGuia.numeroGuiaPrestador = QStringLiteral("H-1");
        g.guiaSolicInternacao = QStringLiteral("SI-1");
        g.senha = QStringLiteral("S-5");
        g.numeroGuiaOperadora = QStringLiteral("OP-5");
        g.beneficiario.numeroCarteira = QStringLiteral("0001234");
        g.beneficiario.nomeBeneficiario = QStringLiteral("maria joão");
        g.beneficiario.atendimentoRN = QStringLiteral("n");
        g.localContratado.codigoContratado = QStringLiteral("11222333000181");
        g.localContratado.nomeContratado = QStringLiteral("hospital são lucas");
        g.localContratado.cnes = QStringLiteral("1234567");
        g.dadosContratadoExecutante.codigonaOperadora = QStringLiteral("98765");
        g.dadosContratadoExecutante.nomeContratadoExecutante = QStringLiteral("equipe cirúrgica");
        g.dadosContratadoExecutante.cnesContratadoExecutante = QStringLiteral("9999999");
        g.dadosInternacao.dataInicioFaturamento = QDate(2026, 11, 30);
        g.dadosInternacao.dataFimFaturamento = QDate(2026, 12, 4);
        preencheProcedimento(g.procedimentoExecutadoHonorIndiv, 1);
        preencheProfissional(1);
        g.observacao = QStringLiteral("honorários da cirurgia");
        // Two procedures of 24.69 and no expense, so the total stops at 49.38.
        g.valorTotalHonorarios = valor("49.38");
        g.dataEmissaoGuia = QDate(2026, 12, 6);
    }

    // Uses the same degree and code pairs as preencheEquipe(), but in the record this guide has
    // for professionals, whose field names differ.
    void preencheProfissional(int membro)
    {
        Tprofissionais& p = honorarios().procedimentoExecutadoHonorIndiv.profissionais;
        p.grauParticipacao = membro == 1 ? QStringLiteral("00") : QStringLiteral("01");
        p.codProfissional = membro == 1 ? QStringLiteral("52998224725") : QStringLiteral("P-55");
        p.nomeProfissional = membro == 1 ? QStringLiteral("dr. cirurgião") : QStringLiteral("dra. auxiliar");
        p.conselhoProfissional = QStringLiteral("06");
        p.numeroConselhoProfissional = QStringLiteral("12345");
        // Lower case with a trailing blank, so the state needs both trimming and upper-casing.
        p.UF = QStringLiteral("ba ");
        p.CBO = QStringLiteral("225225");
    }

    // Same nesting as the SADT guide: a list, two procedures in it, and two professionals in each,
    // which makes four professional entries in all.
    void escreveHonorarios()
    {
        tiss.abreGuiaHonorarios();
        tiss.geraCabecalhoGuiaHonorarios();
        tiss.geraComplementoGuiaHonorarios();
        tiss.geraBeneficiarioHonorarios();
        tiss.geraLocalContratadoHonorarios();
        tiss.geraContratadoExecutanteContratadoHonorarios();
        tiss.geraInternacaoHonorarios();
        tiss.abreProcedimentosRealizadosHonorarios();
        for (int item = 1; item <= 2; ++item) {
            preencheProcedimento(honorarios().procedimentoExecutadoHonorIndiv, item);
            tiss.abreProcedimentoRealizadoHonorarios();
            tiss.geraProcedimentoHonorarios();
            for (int membro = 1; membro <= 2; ++membro) {
                preencheProfissional(membro);
                tiss.geraProfissionaisHonorarios();
            }
            tiss.fechaProcedimentoRealizadoHonorarios();
        }
        tiss.fechaProcedimentosRealizadosHonorarios();
        tiss.fechaGuiaHonorarios();
    }

    // Writes guides only, without header or batch frame, so it is meant to be passed to
    // escreveLote() or escrito(). Each procedure, team and professional record is left holding its
    // second item afterwards.
    void escreveTodas()
    {
        escreveSADT();
        escreveConsulta();
        escreveInternacao();
        escreveOdonto();
        escreveHonorarios();
    }
};

// Occurrences of `trecho` in `texto`.
inline size_t ocorrencias(const std::string& texto, const std::string& trecho)
{
    // The search resumes one character after each hit, so overlapping matches count: "aa" occurs
    // twice in "aaa". An empty `trecho` matches at every position and at the end, which gives the
    // length plus one.
    size_t n = 0;
    for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1))
        ++n;
    return n;
}

}  // namespace tisstest
