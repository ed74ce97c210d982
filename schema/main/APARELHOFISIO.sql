-- Physiotherapy resources (devices, therapies) with the patients each takes per hour.
-- The generator keeps the name the system has always used.
CREATE TABLE APARELHOFISIO (
    INDICE INTEGER NOT NULL,
    NOME VARCHAR(50) NOT NULL,
    LIMITE INTEGER NOT NULL,
    CONSTRAINT PK_APARELHOFISIO PRIMARY KEY (INDICE)
);

CREATE SEQUENCE GEN_APARELHOFISICO;
