// What the AIH request forms and the procedure-change forms read alike: the catalogue
// name of a requested procedure, the CID descriptions, the requesting professional and
// its document, the municipality code, the clinic, the state secretariat line, the
// executing establishment, the authorising professional and the company's stamp.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariant>

namespace report {
class Report;
}

namespace laudoaih {

QString parametro(const char* chave);
bool ligado(const char* chave);   // the parameter is "S"
// A column of the current row of the shared attendance, patient or company.
QString cps(const char* coluna);
QVariant valorCps(const char* coluna);
QString paciente(const char* coluna);
QString empresa(const char* coluna);
QString data(const QVariant& v);   // dd/mm/yyyy, "" for null
QString hora(const QVariant& v);   // hh:mm, "" for null

// The ten-digit SUS code as dd.dd.dd.ddd-d, missing digits left blank.
QString mascaraSUS(const QString& codigo);
// SUBSTRING(A_NOME FROM 1 FOR 70) of the SERVICOS row of a 10-digit code (group and
// catalogue code), empty when none.
QString nomeProcedimento(const QString& codigo10);
// The SERVICOS name of a group and a catalogue code; `achou` tells whether a row exists.
QString nomeServico(const QString& grupo, const QString& codigoamb, bool* achou = nullptr);
// The CID row sought by upper-cased code: DESCRICAO when not empty, else DESCR.
QString descricaoCID(const QString& cid);
QString descrCID(const QString& cid);

// The requesting professional (one MEDICOS row).
struct Profissional {
    bool achou = false;
    QString nome, cpf, sus, cremeb, aihcnscpf;
    // The document printed: the CNS (or the CPF when empty), with "F" the CPF (or the CNS).
    QString documento() const;
    bool documentoECNS() const;
};
Profissional profissionalPorChave(const QVariant& medico);
// The row of the admission requests (common step 5 without `x_Medico`).
Profissional profissionalSolicitante(const QString& xMedico, const QString& admissao);
// The procedure-change forms: A_CREMEB = CPS1.SOLCREMEB, else CPS1.MEDRESP.
Profissional profissionalMudanca();

// CADMUN by state and city without accents, trimmed, upper-cased; `comDV` MUNCODDV.
QString codigoIBGE(const QString& uf, const QString& cidade, bool comDV);

QString clinicaDaEspecialidade(int especialidade);
QString clinicaDoTipo(const QString& tipoatend1);
// The caráter code of CPS1.ORIGEM: 1, 4, 5, 6 "01"; 2, 7, 8 "02"; 3 "03"; else "".
QString carater(const QString& origem);

// The secretariat line of the state layout and whether the emblem letters print.
struct Secretaria {
    QString linha;
    bool letras = false;
};
Secretaria secretariaEstadual(const QString& uf, const QString& cidadeEmpresa);
// The continuation sheet: only "BA", "PE", "GO", "RJ", "MG"; no municipal line.
Secretaria secretariaContinuacao(const QString& uf);

// The executing establishment (name, CNES, CNPJ). `porTipo`: types 1 and 2 always the company.
struct Estabelecimento {
    QString nome, cnes, cnpj;
};
Estabelecimento executante(bool porTipo);

// The authorising professional of ProfissionalAutorizador.
struct Autorizador {
    QString caixas, cpf, nome;
};
Autorizador autorizador();

// The IMAGENS picture of TIPO "empresa" and NOME "CARIMBO", empty when none.
QByteArray carimbo();

// The attendance's childbirth line, empty when the record has none of its columns.
QString linhaParto(int codigocps);

// The emblem pictures of the forms: the text framed, drawn by us.
QImage emblema(const QString& texto);

// Prints straight away or previews.
void mostra(report::Report& relatorio, bool direto);

}  // namespace laudoaih
