// Program-wide text routines: fixed-width columns of prints and exported files,
// character removal and replacement, pieces of texts, and the short forms of names
// and phones that the SMS senders use. Positions are counted in characters from 1.
#pragma once

#include <QByteArray>
#include <QString>

// Fixed width.
// The filler put in front until the width is reached, then the first `largura` characters.
QString CompletaEsquerda(const QString& texto, const QString& preenchimento, int largura);
// The first `largura` characters, blanks on the right up to the width.
QString CompletaDireita(const QString& texto, int largura);
// The trimmed text with blanks on the left up to the width; a longer text is not cut.
QString AlinhaDireita(const QString& texto, int largura);
// The text `vezes` times (empty for 0 or less).
QString Replica(const QString& texto, int vezes);
// The integer with at least `digitos` digits, zeros in front ("-005").
QString ZerosEsquerda(qint64 numero, int digitos);
// The number taken to one decimal and then cut to its whole part, zeros in front up to the width.
QString FormataNumeroZeros(int largura, double numero);

// Removal and replacement.
QString TiraCaractere(const QString& texto, const QString& caractere);
QString TiraEspacos(const QString& texto);
// The text's ASCII digits, in order: a CPF, CNPJ, telephone or code without its mask.
QString SoDigitos(const QString& texto);
QString TiraEComercial(const QString& texto);
// A menu caption without its accelerator: the text before the last "&" joined to the rest.
QString TiraAtalho(const QString& texto);
// Double quotes and apostrophes become blanks.
QString TiraAspas(const QString& texto);
// Accented Latin letters without their accents, "ª" and "º" as "a" and "o", apostrophes as blanks.
QString TiraAcentos(const QString& texto);
// Every apostrophe doubled, for texts written into files and messages that quote with
// apostrophes. Never for SQL: statements take their values as parameters.
QString DobraAspas(const QString& texto);
// The first occurrence of `procura` replaced by `troca`; unchanged when absent.
QString TrocaPrimeiro(const QString& texto, const QString& procura, const QString& troca);
QString TrocaTexto(const QString& texto, const QString& procura, const QString& troca);
// The text of an HTML fragment: tags dropped, &quot; &nbsp; &amp; replaced, trimmed.
QString RemoveTagsHTML(const QString& texto);
// A typed text taken literally in a LIKE with ESCAPE '\': its wildcards and the escape
// are escaped; PadraoLikeContem surrounds it with "%" to find it anywhere.
QString TextoLiteralLike(const QString& texto);
// A procedure code with its dots and dash: 8 characters as 99.99.999-9, 9 as
// 9.99.99.999-9, 10 (the SUS codes) as 99.99.99.999-9; any other code as it is.
QString MascaraCodAmb(const QString& CodigoAmb);
// The plans' eight-character codes only as 99.99.999-9; any other code as it is.
QString MascaraCodigo8(const QString& codigo);
QString PadraoLikeContem(const QString& texto);

// Pieces.
QString Esquerda(const QString& texto, int n);
QString CopiaDesde(const QString& texto, int desde);
QString SeTexto(bool condicao, const QString& a, const QString& b);

// Extractors.
// The text between the first occurrence of `inicio` and the first occurrence of `fim`;
// empty when either is empty, missing, both are equal or `fim` comes first.
void TextoEntre(const QString& memo, const QString& inicio, const QString& fim, QString& texto);
// The value of `chave` in a JSON reply (the first member of that name, nested objects
// included): texts as they are, numbers and booleans as written, null as empty.
// False when the key is absent or the reply is not JSON; `valor` is then empty.
bool ValorJSON(const QString& json, const QString& chave, QString& valor);
// The plain text of a rich-text value (RTF, or plain text left in the column), lines
// separated by CR LF; flattened, every line break becomes a blank and the text is trimmed.
QString TextoRichEdit(const QByteArray& richText, bool achatar);

// "ENDERECO, NUMERO - BAIRRO" of the parts that are filled: an empty part leaves out its
// separator, so that an empty address prints nothing.
QString LinhaEndereco(const QString& endereco, const QString& numero, const QString& bairro);
// "rotulo" and the text, or nothing when the text is empty ("Endereço: " alone is not printed).
QString ComRotulo(const QString& rotulo, const QString& texto);

// Documents as they are printed: a telephone of area code and 8 or 9 digits as
// "(73) 3231-4455" or "(73) 98765-4321", a CNPJ as "11.222.333/0001-81", a CPF as
// "123.456.789-09". Other texts (a number without area code, a foreign number) print as
// stored.
QString TelefoneImpresso(const QString& telefone);
QString CNPJImpresso(const QString& cnpj);
QString CPFImpresso(const QString& cpf);

// Names and phones for SMS.
// "Maria Aparecida dos Santos" gives "Maria A. dos Santos": middle words of more than
// three letters become their initial and a full stop.
void AbreviaNome(const QString& nome, QString& abreviado);
// A mobile phone to send to: "00" when empty or not a mobile number (fourth character
// not above "7"); an 8-character number gets the area code, the first three characters
// of the company's telephone, in front.
QString FormataCelular(const QString& telefone, const QString& telefoneEmpresa);
