// The computed texts of the admission bulletin and of the responsibility term: the
// addresses, the admission and accommodation kinds, colour, the professional's lines
// and the term's text in its three forms.
#pragma once

#include <QString>

struct EnderecoBoletim {
    QString endereco, numero, bairro, cidade, uf, complemento;
};
// Street, number, district - city/UF; `aparaTudo` false leaves number and city as they
// are (the term's form); with `complemento` a non-empty complement is appended.
QString TextoEnderecoBoletim(const EnderecoBoletim& e, bool aparaTudo, bool complemento);

// CPS1.TIPOATEND1: "6" "Clinico", "7" "Cirurgico", "8" "Obsetetrico", else "".
QString TipoInternamentoBoletim(const QString& tipo);
// CPS1.A_TIPO: "2" "Apartamento", "3" "U.T.I.", else "Enfermaria".
QString AcomodacaoTermo(const QString& tipo);
// PACIENTE.COR as the term prints it; "" for "9" and unknown codes.
QString RacaCorTermo(const QString& cor);
// CPS1.CODIGOPLA "2": the emergency title; else the admission title.
QString TituloTermo(const QString& codigopla);

// The professional printed at the bottom of the bulletin.
struct ProfissionalBoletim {
    QString nomemedico, crmmedico, ufcrmmedico;   // given by the opener (transfer history)
    bool temSolicitante = false;                  // CPS1.SOLCREMEB not null
    QString solcremeb, ufcremebsol;
    bool achou = false;                           // a MEDICOS / MEDICOSOLICITANTE row was read
    QString nome, cremeb, ufcremeb;               // that row
    bool remove = false;                          // removemedicoBoletimInt "S"
};
struct LinhasProfissional {
    QString nome, conselho;
};
LinhasProfissional LinhasProfissionalBoletim(const ProfissionalBoletim& p);

// What the term's text is made of.
struct DadosTermo {
    QString responsavel, identidadeResp, cpfResp, enderecoResp, bairroResp, cidadeResp, ufResp, telefoneResp;
    QString paciente, identidadePac, cpfPac;
    QString razaoSocial, cidadeEmpresa, convenio, leito, ala;
    QString dataAtendimento;   // short date
};
enum class VarianteTermo { Padrao, FinanceiroCurto, ZEV };
QString TextoTermoResponsabilidade(VarianteTermo variante, const DadosTermo& d);

// The bulletin's authorization text, line by line.
const QStringList& TextoAutorizacaoBoletim();
