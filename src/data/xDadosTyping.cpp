// Typing rules of text fields and the field limits the design set: what a user types is
// cut to what the column holds instead of being refused.
#include "data/xDados.h"

#include "data/xDadosCampos.h"
#include "data/xValorDigitado.h"
#include "platform/db/EngineError.h"

// Shared by the text rules below: stores at most limite characters of the typed text. A limit of
// zero or less means no cut, so a field whose size is 0 keeps the whole text.
void TDados::CortaTexto(db::Field& field, const QString& text, int limite)
{
    const db::State estado = field.dataSet().state();
    // Typing outside Edit or Insert is dropped silently, so this rule never puts a dataset into
    // edit by itself.
    if (estado != db::State::Edit && estado != db::State::Insert)
        return;
    field.setValue(limite > 0 ? text.left(limite) : text);
}

// Takes the limit from the field itself, which is why LigaRegras can also use it for fields of
// CPS1.
void TDados::PacienteNACIONALIDADESetText(db::Field& field, const QString& text)
{
    CortaTexto(field, text, field.size);
}

void TDados::CPSOBSGRAVIDADE2SetText(db::Field& field, const QString& text)
{
    CortaTexto(field, text, field.size);
}

// Attaches the rules to the fields and events of the datasets, so every dataset named here must
// already have been created.
void TDados::LigaRegras()
{
    const auto tamanhoDoCampo = [this](db::Field& f, const QString& t) { PacienteNACIONALIDADESetText(f, t); };
    // Makes a handler with a fixed limit. The limit is captured by value because the handler
    // outlives this call. With corta(20), a city of 25 characters is stored as its first 20; with
    // corta(1), only the first character stays.
    const auto corta = [](int limite) {
        return [limite](db::Field& f, const QString& t) { CortaTexto(f, t, limite); };
    };
    Paciente->field("NACIONALIDADE").onSetText = tamanhoDoCampo;
    for (const char* nome : {"TIPODOENCA", "TEMPODOENCAUND", "INDICAACIDENTE"})
        CPS1->field(QString::fromLatin1(nome)).onSetText = tamanhoDoCampo;
    CPSOBS->field("GRAVIDADE2").onSetText = [this](db::Field& f, const QString& t) { CPSOBSGRAVIDADE2SetText(f, t); };
    Paciente->field("CIDADE").onSetText = corta(20);
    Paciente->field("CIVIL").onSetText = corta(1);
    Paciente->field("COR").onSetText = corta(1);
    CPS7->field("MEDICAMENTO").onSetText = corta(60);
    for (const char* nome : {"POSOLOGIA", "VIA", "ADMINISTRACAO"})
        CPS7->field(QString::fromLatin1(nome)).onSetText = corta(1);

    // Disallowances and representations typed into the account's grids.
    for (db::DataSet* itens : {CPS2, CPS3})
        for (const char* nome : {"GLOSA", "REPRESENTA"})
            dados::AceitaSoCentavos(itens->field(QString::fromLatin1(nome)));
    for (db::DataSet* itens : {Inter3, Inter32})
        dados::AceitaSoCentavos(itens->field(QStringLiteral("GLOSA")));

    // The queue-ticket counter runs from 0 to 999.
    GUICHE->field("NUMERO").onValidate = [](db::Field& f) {
        // A null counter passes; the range applies only to a real number. 0 and 999 are accepted,
        // -1 and 1000 raise the error with the number and the field's label.
        if (f.isNull())
            return;
        const int n = f.asInteger();
        if (n < 0 || n > 999)
            throw db::DataError(QStringLiteral("O valor %1 não é válido para o campo %2. Informe um valor entre 0 e 999.")
                                    .arg(n)
                                    .arg(f.label()));
    };

    dados::ligaPesquisa(*Inter4, "NomeLeito", *Leitos, "LEITO", "LEITO", "A_NOME");
    dados::ligaPesquisa(*Inter4, "Ala", *Alas, "A_ALA", "A_ALA", "A_NOME");
    // The one link here whose two key names differ, INDICE and TRIAGEM, so their order matters; in
    // the others both names are the same.
    dados::ligaPesquisa(*Marcacao, "TRIAGEMDESC", *Triagem, "INDICE", "TRIAGEM", "DESCRICAO");
    dados::ligaPesquisa(*PrecoM, "NomeMatMed", *MatMed, "CODIGOMM", "CODIGOMM", "A_NOME");

    // After post and after delete: the commit-and-refresh step.
    const auto grava = [this](db::DataSet& ds) { PacienteAfterPost(ds); };
    // The handler receives the dataset that fired the event, so one lambda serves the whole list.
    for (db::DataSet* ds : {Vendedor, Acesso, Programa, Medicos, Especialidade, Paciente, Frases, ATENDIMENTOOBS,
                            HorariosPresc, Assinaturas, ExamPaciente}) {
        Encadeia(ds->afterPost, grava);
        Encadeia(ds->afterDelete, grava);
    }
    // GUICHE and LogEntrada get the step after post only; a delete in them does not run it from
    // here.
    Encadeia(GUICHE->afterPost, grava);
    Encadeia(LogEntrada->afterPost, grava);
}
