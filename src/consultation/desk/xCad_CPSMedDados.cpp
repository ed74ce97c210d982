// The desk's own datasets, on the main database and its shared transaction. Keys are
// drawn from their generators at post; every value a select needs is a parameter.
#include "consultation/xCPSOftalmo.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xHistoricoLinhas.h"
#include "core/xRotinasDatas.h"
#include "data/xDataSetFatura.h"
#include "data/xDados.h"

// Creates the desk's datasets, each with a named data source, and sets how they write and what row
// they follow. Details are linked to masters either in the shared data module or built earlier in
// this same method, so the order of creation matters: xRegistroPaciente, xlCPS1 and
// xListaPrescricao must exist before their details are linked. None of the selects is opened here.
// ListaPaciente and AtendAnterior start without a statement.
void TCad_CPSMed::criaDataSets()
{
    const TDados::Conexoes& c = dados_.conexoes();
    auto cria = [this](const char* nome, const QStringList& linhas) { return DataSetFatura(dados_, this, nome, linhas); };
    auto fonte = [this](db::DataSet* ds, const char* nome) { return FonteNomeada(ds, this, nome); };
    // Makes a joined select writable by naming the one table and key that a post goes to, so
    // columns from the other tables are for display. A null gerador leaves the key without a
    // generator. Posts and deletes both end in PacienteAfterPost.
    auto atualizavel = [this](db::DataSet* ds, const char* tabela, const char* chave, const char* gerador) {
        ds->setUpdateTable(QString::fromLatin1(tabela), QString::fromLatin1(chave));
        if (gerador)
            ds->setGeneratorField(QString::fromLatin1(chave), QString::fromLatin1(gerador));
        dados_.RegistraChave(*ds, QString::fromLatin1(chave));
        ds->afterPost = [this](db::DataSet& d) { dados_.PacienteAfterPost(d); };
        ds->afterDelete = [this](db::DataSet& d) { dados_.PacienteAfterPost(d); };
    };

    d_->xCPS1 = fonte(dados_.CPS1, "xCPS1");
    // This source follows the shared Marcacao dataset of dados_, not the desk's own d_->Marcacao
    // created further down; CPSOBS and EspMed hang on it.
    d_->DataSource = fonte(dados_.Marcacao, "DataSource");

    d_->CPSOBS = cria("CPSOBS", {"SELECT * FROM CPSOBS", "WHERE CODIGOCPS = :CODIGOCPS"});
    d_->CPSOBS->setMasterSource(d_->DataSource);
    d_->xCPSOBS = fonte(d_->CPSOBS, "xCPSOBS");

    // CODESP is trimmed both in the result and in the join, so a padded specialty code still
    // matches DEFPROF1. A professional with no row in DEFPROF1 gets an empty list.
    d_->EspMed = cria("EspMed", {
        "SELECT DEFPROF1.INDICE, TRIM(ESPECIALIDADE.CODESP) AS CODESP, ESPECIALIDADE.NOME",
        "FROM DEFPROF1 JOIN ESPECIALIDADE ON (TRIM(ESPECIALIDADE.CODESP) = DEFPROF1.ESPECIALIDADE)",
        "WHERE DEFPROF1.A_MEDICOS = :MEDRESP",
        "ORDER BY ESPECIALIDADE.NOME",
    });
    d_->EspMed->setMasterSource(d_->DataSource);
    d_->xEspMed = fonte(d_->EspMed, "xEspMed");

    // Holds one booking, chosen by setting W_NUMERO. It names its table and key directly instead
    // of through atualizavel, so it has no generator, no registered key and no PacienteAfterPost
    // hook.
    d_->Marca = cria("Marca", {"SELECT * FROM MARCACAO", "WHERE NUMERO = :W_NUMERO"});
    d_->Marca->setUpdateTable(QStringLiteral("MARCACAO"), QStringLiteral("NUMERO"));
    d_->xMarca = fonte(d_->Marca, "xMarca");

    // The fixed filter picks only number 0, so the dataset normally opens empty and serves as a
    // place to insert; NUMERO then comes from GEN_MARCACAO.
    d_->Marcacao = cria("Marcacao", {"SELECT * FROM MARCACAO", "WHERE NUMERO = 0"});
    atualizavel(d_->Marcacao, "MARCACAO", "NUMERO", "GEN_MARCACAO");
    d_->xMarcacao = fonte(d_->Marcacao, "xMarcacao");

    // Active professionals of any kind of attendance with their weekly slot counts.
    d_->PesquisaMed = cria("PesquisaMed", {
        "SELECT MEDICOS.*, GRUPOMED.A_NOMEGRUPO",
        "FROM MEDICOS LEFT JOIN GRUPOMED ON (GRUPOMED.A_GRUPOM = MEDICOS.A_GRUPOM)",
        "WHERE MEDICOS.ATIVO = 'S' AND (MEDICOS.AMB = 'S' OR MEDICOS.EME = 'S' OR MEDICOS.INTER = 'S')",
        "ORDER BY MEDICOS.A_NOME",
    });
    d_->xPesquisaMed = fonte(d_->PesquisaMed, "xPesquisaMed");

    d_->RegistroPaciente = cria("RegistroPaciente", {
        "SELECT CODIGOPAC, A_NOME, APELIDO, NASC, SEXO, CIVIL, TRABALHO, TRABALHO1, NATURALIDADE, PAI, MAE,",
        "  ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF, CEP, TELEFONE, CELULAR, TELEFONE3, EMAIL,",
        "  IDENTIDADE, RGORGAO, RGUF, A_CPF, MATRICULA, CARTAO, CONVENIO, CONVPLANO, PLANO, VALIDADE,",
        "  SANGUE, FATORRH, ESCOLARIDADE, ETNIA, COR, NACIONALIDADE, ANAMNESE, OBSERVACAOMED, SUS",
        "FROM PACIENTE",
        "WHERE CODIGOPAC = :CODIGOPAC",
    });
    // No generator is given: this dataset works on the patient already chosen through CODIGOPAC,
    // and an insert would have to bring its own key.
    atualizavel(d_->RegistroPaciente, "PACIENTE", "CODIGOPAC", nullptr);
    {
        using enum db::FieldType;
        // These three are not columns of PACIENTE. IBDataSet1CalcFields fills them for each row,
        // so their names and types must stay in step with that method.
        d_->RegistroPaciente->addField(QStringLiteral("Idade"), Integer, 0, db::FieldKind::Calculated);
        d_->RegistroPaciente->addField(QStringLiteral("ESTCIVIL"), String, 20, db::FieldKind::Calculated);
        d_->RegistroPaciente->addField(QStringLiteral("IdadeCompleta"), String, 60, db::FieldKind::Calculated);
    }
    d_->RegistroPaciente->onCalcFields = [this](db::DataSet& ds) { IBDataSet1CalcFields(ds); };
    d_->xRegistroPaciente = fonte(d_->RegistroPaciente, "xRegistroPaciente");

    // Rebuilt line by line at creation, by the installation's profile.
    d_->AtendAnterior = cria("AtendAnterior", {});
    d_->xAtendAnterior = fonte(d_->AtendAnterior, "xAtendAnterior");

    // The sheets are kept per patient and per professional, so both parameters must be set before
    // opening; two professionals seeing one patient get separate sets of rows.
    d_->CPSAMEV = cria("CPSAMEV", {"SELECT * FROM CPSAMEV", "WHERE CODIGOPAC = :CODIGOPAC AND MEDICO = :MEDICO"});
    atualizavel(d_->CPSAMEV, "CPSAMEV", "NUMERO", "GEN_CPSAMEV");
    d_->xCPSAMEV = fonte(d_->CPSAMEV, "xCPSAMEV");
    // These two statements each write a single column by NUMERO, on the same connection and
    // transaction as the main data. They do not pass through the CPSAMEV dataset, so its
    // beforePost and afterPost hooks do not run for them.
    d_->GravaEvolucao = std::make_unique<db::Statement>(*c.Fatura, c.TransFatura);
    d_->GravaEvolucao->setSql(QStringLiteral("UPDATE CPSAMEV SET EVOLUCAO = :EVOLUCAO WHERE NUMERO = :NUMERO"));
    d_->GravaAnamnese = std::make_unique<db::Statement>(*c.Fatura, c.TransFatura);
    d_->GravaAnamnese->setSql(QStringLiteral("UPDATE CPSAMEV SET ANAMENESE = :ANAMENESE WHERE NUMERO = :NUMERO"));

    // The inner join leaves out attendances that have no items, while the left joins keep an item
    // whose service, professional or insurer is not found, with a null name. Attendances come
    // newest key first, and the items inside each one keep their INDICE order.
    d_->Procedimentos = cria("Procedimentos", {
        "SELECT CPS1.CODIGOCPS, CPS1.A_DATAFAT, CPS2.*, SERVICOS.A_NOME AS NOMEPROCEDIMENTO,",
        "  MEDICOS.A_NOME AS NOMEMEDICO, CONVENIO.A_NOME AS NOMECONVENIO",
        "FROM CPS1",
        "JOIN CPS2 ON (CPS2.CODIGOCPS2 = CPS1.CODIGOCPS)",
        "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV)",
        "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS2.A_MEDICOS)",
        "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO)",
        "WHERE CPS1.CODIGOPAC = :CODIGOPAC",
        "ORDER BY CPS1.CODIGOCPS DESC, CPS2.INDICE",
    });
    d_->Procedimentos->setMasterSource(d_->xRegistroPaciente);
    d_->xProcedimentos = fonte(d_->Procedimentos, "xProcedimentos");

    // Line 1 is the filter: the attendance's documents, or all the patient's ("Todos").
    d_->CPSImpresso = cria("CPSImpresso", {
        "SELECT CPSIMPRESSO.INDICE, CPSIMPRESSO.CODIGOCPS, CPSIMPRESSO.CODIGOPAC, CPSIMPRESSO.DATA, "
        "CPSIMPRESSO.TITULO, CPSIMPRESSO.TEXTO, CPSIMPRESSO.PAPEL, CPSIMPRESSO.CABECALHO, CPSIMPRESSO.USER1, "
        "CPSIMPRESSO.DATAUSER1, CPSIMPRESSO.USER2, CPSIMPRESSO.DATAUSER2, CPSIMPRESSO.DATASINC, USUARIOS.A_NOME "
        "FROM CPSIMPRESSO LEFT JOIN USUARIOS ON (USUARIOS.CODIGO = CPSIMPRESSO.USER1)",
        "WHERE CPSIMPRESSO.CODIGOCPS = :CODIGOCPS",
        "ORDER BY CPSIMPRESSO.DATASINC DESC",
    });
    atualizavel(d_->CPSImpresso, "CPSIMPRESSO", "INDICE", "GEN_CPSIMPRESSO");
    d_->CPSImpresso->setMasterSource(dados_.xCPS1);
    d_->xCPSImpresso = fonte(d_->CPSImpresso, "xCPSImpresso");

    // All reports of the patient are listed, not just those of the current attendance, although
    // the master is the attendance source: the link is CODIGOPAC. A report with an unknown or null
    // A_CID stays in the list with a null DESCR.
    d_->LCPS1 = cria("LCPS1", {
        "SELECT CPSLAUDO1.*, CID.DESCR",
        "FROM CPSLAUDO1 LEFT JOIN CID ON (CID.CID10 = CPSLAUDO1.A_CID)",
        "WHERE CPSLAUDO1.CODIGOPAC = :CODIGOPAC",
        "ORDER BY CPSLAUDO1.A_DATAFAT, CPSLAUDO1.CODIGOCPS",
    });
    atualizavel(d_->LCPS1, "CPSLAUDO1", "CODIGOCPS", "GEN_CPSLAUDO1");
    d_->LCPS1->setMasterSource(dados_.xCPS1);
    d_->xlCPS1 = fonte(d_->LCPS1, "xlCPS1");
    // The parameter bears the name of the master's column, CODIGOCPS, while the detail's own
    // column is CODIGOCPS2. Items whose LAUDO is null are left out, so the list can hold fewer
    // rows than the table has for that report.
    d_->LCPS2 = cria("LCPS2", {
        "SELECT CPSLAUDO2.*, SERVICOS.A_NOME",
        "FROM CPSLAUDO2 LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPSLAUDO2.CODIGOSERV)",
        "WHERE CPSLAUDO2.CODIGOCPS2 = :CODIGOCPS AND CPSLAUDO2.LAUDO IS NOT NULL",
        "ORDER BY CPSLAUDO2.INDICE",
    });
    atualizavel(d_->LCPS2, "CPSLAUDO2", "INDICE", "GEN_CPSLAUDO2");
    d_->LCPS2->setMasterSource(d_->xlCPS1);
    d_->XlCPS2 = fonte(d_->LCPS2, "XlCPS2");

    // The patient's exams and reports (catalogue kinds E, Q, U, R), newest first, with the
    // state of their report.
    d_->LAUDOSLAB = cria("LAUDOSLAB", {
        "SELECT CPS2.INDICE, CPS2.CODIGOCPS2, CPS1.CODIGOPLA, CPS1.A_DATAFAT, CPS2.DATA, CPS2.HORA, CPS2.CODIGOAMB, "
        "SERVICOS.A_NOME AS NOMEPROCEDIMENTO, MEDICOS.A_NOME AS NOMEPROFISSIONAL, CPS2.LAB, SERVICOS.A_TIPO, "
        "(SELECT FIRST 1 L.NUMLAUDO FROM CPSLAUDO2 L WHERE L.INDICE1 = CPS2.INDICE ORDER BY L.INDICE) AS NUMLAUDO, "
        "(SELECT FIRST 1 L.ASSINATURA1 FROM CPSLAUDO2 L WHERE L.INDICE1 = CPS2.INDICE ORDER BY L.INDICE) AS ASSINATURA1, "
        "CPS2.STATUS_LAB, "
        "(SELECT FIRST 1 'S' FROM CPSLAUDO2 L WHERE L.INDICE1 = CPS2.INDICE) AS LAUDADO, CPS2.TEXTOCRITICO",
        "FROM CPS2",
        "JOIN CPS1 ON (CPS1.CODIGOCPS = CPS2.CODIGOCPS2)",
        "JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV)",
        "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS2.A_MEDICOS)",
        "WHERE CPS1.CODIGOPAC = :CODIGOPAC AND SERVICOS.A_TIPO IN ('E', 'Q', 'U', 'R')",
        "ORDER BY CPS2.DATA DESC, CPS2.HORA DESC, CPS2.INDICE DESC",
    });
    d_->LAUDOSLAB->setMasterSource(dados_.xPaciente);
    d_->xLAUDOSLAB = fonte(d_->LAUDOSLAB, "xLAUDOSLAB");

    // Both values are compared with a plain equals, so a patient with a null CONVENIO or MATRICULA
    // gets no rows. The highest SEQUENCIA, the latest one drawn from the generator, comes first.
    d_->SMORADIA = cria("SMORADIA", {"SELECT * FROM SMORADIA", "WHERE CONVENIO = :CONVENIO AND MATRICULA = :MATRICULA",
                                 "ORDER BY SEQUENCIA DESC"});
    atualizavel(d_->SMORADIA, "SMORADIA", "SEQUENCIA", "GEN_SMORADIA");
    d_->SMORADIA->setMasterSource(dados_.xPaciente);
    d_->xSMORADIA = fonte(d_->SMORADIA, "xSMORADIA");
    // Patients at the same address, oldest first, including the current one. A house number may be
    // null on both sides and still match, but a null ENDERECO or CIDADE matches nobody, so
    // patients without an address are not grouped together.
    d_->UndFamilia = cria("UndFamilia", {
        "SELECT CODIGOPAC, A_NOME, NASC, SEXO, CIVIL FROM PACIENTE",
        "WHERE ENDERECO = :ENDERECO AND NUMERO IS NOT DISTINCT FROM :NUMERO AND CIDADE = :CIDADE",
        "ORDER BY NASC",
    });
    d_->UndFamilia->setMasterSource(dados_.xPaciente);
    d_->xUndFamilia = fonte(d_->UndFamilia, "xUndFamilia");

    d_->NotaCirurgica = cria("NotaCirurgica", historico::SelectBoletins());
    d_->xNotaCirurgica = fonte(d_->NotaCirurgica, "xNotaCirurgica");

    // Its statement is rebuilt by the desk's attendance list before every opening.
    d_->ListaPaciente = cria("ListaPaciente", {});
    montaListaPaciente();
    d_->xListaPaciente = fonte(d_->ListaPaciente, "xListaPaciente");

    d_->Alergias = cria("Alergias", {"SELECT * FROM PACIENTEALERGIA", "WHERE CODIGOPAC = :CODIGOPAC"});
    atualizavel(d_->Alergias, "PACIENTEALERGIA", "INDICE", "GEN_PACIENTEALERGIA");
    d_->Alergias->setMasterSource(dados_.xPaciente);
    d_->xAlergias = fonte(d_->Alergias, "xAlergias");

    // Evolutions of the attendance with their author (an entry without one is not listed);
    // the list leaves out the vital-sign entries.
    const QString evolucoes = QStringLiteral(
        "SELECT EVOLUCAOENF.*, USUARIOS.A_NOME, USUARIOS.FUNCAO FROM EVOLUCAOENF "
        "JOIN USUARIOS ON (USUARIOS.CODIGO = EVOLUCAOENF.USER1)");
    // IS DISTINCT FROM keeps entries whose CONTEUDO is null, which a plain <> would drop. With
    // Evolucao below, it splits the entries: each one is in exactly one of the two lists.
    d_->IBQuery1 = cria("IBQuery1", {evolucoes,
                                 "WHERE EVOLUCAOENF.CODIGOCPS = :CODIGOCPS AND "
                                 "EVOLUCAOENF.CONTEUDO IS DISTINCT FROM 'SINAIS VITAIS'",
                                 "ORDER BY EVOLUCAOENF.DATAHORA DESC"});
    d_->xIBQuery1 = fonte(d_->IBQuery1, "xIBQuery1");
    // Evolucao1 takes both kinds of entry, vital signs included. It writes to the same table, with
    // the same key and generator, as Evolucao, so an entry posted through one is seen in the other
    // only after that one is read again.
    d_->Evolucao1 = cria("Evolucao1", {evolucoes, "WHERE EVOLUCAOENF.CODIGOCPS = :CODIGOCPS",
                                   "ORDER BY EVOLUCAOENF.DATAHORA DESC"});
    atualizavel(d_->Evolucao1, "EVOLUCAOENF", "EVOLUCAO", "GEN_EVOLUCAO");
    d_->DataSource1 = fonte(d_->Evolucao1, "DataSource1");
    d_->Evolucao = cria("Evolucao", {evolucoes,
                                 "WHERE EVOLUCAOENF.CODIGOCPS = :CODIGOCPS AND EVOLUCAOENF.CONTEUDO = 'SINAIS VITAIS'",
                                 "ORDER BY EVOLUCAOENF.DATAHORA DESC"});
    atualizavel(d_->Evolucao, "EVOLUCAOENF", "EVOLUCAO", "GEN_EVOLUCAO");
    d_->xEvolucao = fonte(d_->Evolucao, "xEvolucao");

    d_->ListaPrescricao = cria("ListaPrescricao", {
        "SELECT NOTAMED.*, MEDICOS.A_NOME",
        "FROM NOTAMED LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = NOTAMED.A_MEDICOS)",
        "WHERE NOTAMED.CODIGOCPS = :CODIGOCPS",
        "ORDER BY NOTAMED.A_NOTAMED DESC",
    });
    d_->xListaPrescricao = fonte(d_->ListaPrescricao, "xListaPrescricao");
    // PRESCRICAO is a selectable stored procedure, called with the A_NOTAMED of the current
    // prescription in the master list; its rows have no update table here.
    d_->ListaPrescricaoItem = cria("ListaPrescricaoItem", {"SELECT * FROM PRESCRICAO(:A_NOTAMED)"});
    d_->ListaPrescricaoItem->setMasterSource(d_->xListaPrescricao);
    d_->xListaPrescricaoItem = fonte(d_->ListaPrescricaoItem, "xListaPrescricaoItem");

    // The TCPSOftalmo object creates the dataset; d_->CPSOFTALMO is a second name for the same
    // pointer, so opening or closing through either affects both.
    d_->Oftalmo = new TCPSOftalmo(dados_, this);
    d_->CPSOFTALMO = d_->Oftalmo->CPSOFTALMO;
}
