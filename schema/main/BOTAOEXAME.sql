-- Configurable exam buttons of the desks: caption (NOME) and the exam package or procedure (CODIGO).
CREATE TABLE BOTAOEXAME (
    CODIGO VARCHAR(10) NOT NULL,
    NOME VARCHAR(40),
    CONSTRAINT PK_BOTAOEXAME PRIMARY KEY (CODIGO)
);
