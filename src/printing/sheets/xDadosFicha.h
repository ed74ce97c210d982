// What every attendance sheet reads: the attendance, its patient, its health plan and the
// current company, read for the sheet's own attendance by key (the shared datasets are
// never moved), and the values the sheets compute from them.
#pragma once

#include <QColor>
#include <QDate>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct DadosFicha {
    int codigocps = 0;
    QVariantMap atendimento;   // the CPS1 row
    QVariantMap paciente;      // the PACIENTE row
    QVariantMap convenio;      // the CONVENIO row
    QVariantMap empresa;       // the current company (EMPRESAS)

    bool existe() const { return !atendimento.isEmpty(); }
    // A column as text, untrimmed ("" when null); dates as dd/MM/yyyy, times as hh:mm.
    QString cps(const char* coluna) const;
    QString pac(const char* coluna) const;
    QString conv(const char* coluna) const;
    QString emp(const char* coluna) const;
    // A text column (rich text or plain) as its plain text.
    QString textoCps(const char* coluna) const;
    // The stored content of a text column, for the rich-text controls.
    QByteArray conteudoCps(const char* coluna) const;
    QDate dataCps(const char* coluna) const;
    // A time-of-day column as hh:mm, whatever day the timestamp carries ("" when null):
    // the attendance stores its times with the day of the attendance or on the zero date.
    QString horaCps(const char* coluna) const;
};

// Reads the attendance `codigocps`; empty when there is none.
DadosFicha LeDadosFicha(int codigocps);

// The company `codigo` as the sheets print it: the columns of its header, address and
// colours, never its secrets (mail password, service tokens).
QVariantMap EmpresaFicha(const QVariant& codigo);

// One row (column names upper-cased; empty without a row) and every row of a query of
// the main database, the values bound by name.
QVariantMap LinhaFicha(const QString& sql, const QVariantMap& parametros = {});
QList<QVariantMap> LinhasFicha(const QString& sql, const QVariantMap& parametros = {});

// A stored value as the sheets print it: dates dd/MM/yyyy, times hh:mm, text blobs as
// their plain text.
QString ValorFicha(const QVariant& valor);

// The risk class letter as a colour word ("O" "VERMELHO" ... "Z" "AZUL"); "" otherwise.
QString CorRiscoFicha(const QString& gravidade);
// The patient's address: ENDERECO, NUMERO, BAIRRO - CIDADE/UF; with the complement
// between the district and the city when `complemento`.
QString EnderecoFicha(const DadosFicha& d, bool complemento = false);
// The member number: the attendance's when not blank, else the patient's, else the
// national health card.
QString MatriculaFicha(const DadosFicha& d);
// The age in whole years at the attendance's date; 0 for a missing birth date only when
// `guarda` (without it a missing date counts from the zero date, as the sheets always did).
QString IdadeAnosFicha(const DadosFicha& d, bool guarda);
// The requested exams of kind "I" of the attendance, in their order.
QStringList ExamesSolicitadosFicha(int codigocps);
// The name of a specialty ("" for an unknown code).
QString NomeEspecialidadeFicha(const QString& codigo);
// The name of the user who registered the attendance, active or not ("" when unknown).
QString UsuarioFicha(const QVariant& codigo, bool apelido = false);
// The user who registered the attendance (CPS1.CODIGO), active or not; the logged user
// when the attendance names nobody the table knows.
QString AtendenteDoAtendimentoFicha(const DadosFicha& d);
// The logged user's nickname, or the name when it has none.
QString AtendenteAtualFicha();

// The company's report colour (CORRELATORIO); invalid (no colour) when it holds none.
QColor CorRelatorioFicha(const DadosFicha& d);

// The professional who signs a sheet.
struct ProfissionalFicha {
    bool encontrado = false;
    int codigo = 0;
    QString nome, tipoconselho, conselho, uf, apelido;
    QImage assinatura;   // null: no scanned picture
};
// Reads the professional and the scanned signature (with `rubrica` the initials too,
// whichever was stored first).
ProfissionalFicha LeProfissionalFicha(const QVariant& medico, bool rubrica = false);
