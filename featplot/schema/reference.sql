-- Reference database (data source tamsel): feature-code, scale and annotation tables.
-- The four feature-code tables share one layout, as do the eight scale tables and the two
-- annotation tables.

CREATE TABLE [Feature English] (
  [Code Number]    SMALLINT NOT NULL PRIMARY KEY,
  [Feature Name]   VARCHAR(255),
  [Draw Routine]   VARCHAR(255),
  [Level]          SMALLINT,
  [Line Weight]    SMALLINT,
  [Line Style]     SMALLINT,
  [Line Color]     SMALLINT,
  [Text Level]     SMALLINT,
  [Cell]           VARCHAR(255),
  [Line Code Name] VARCHAR(255),
  [Code Category]  VARCHAR(255)
);

CREATE TABLE [Feature Metric] (
  [Code Number]    SMALLINT NOT NULL PRIMARY KEY,
  [Feature Name]   VARCHAR(255),
  [Draw Routine]   VARCHAR(255),
  [Level]          SMALLINT,
  [Line Weight]    SMALLINT,
  [Line Style]     SMALLINT,
  [Line Color]     SMALLINT,
  [Text Level]     SMALLINT,
  [Cell]           VARCHAR(255),
  [Line Code Name] VARCHAR(255),
  [Code Category]  VARCHAR(255)
);

CREATE TABLE [Old Feature English] (
  [Code Number]    SMALLINT NOT NULL PRIMARY KEY,
  [Feature Name]   VARCHAR(255),
  [Draw Routine]   VARCHAR(255),
  [Level]          SMALLINT,
  [Line Weight]    SMALLINT,
  [Line Style]     SMALLINT,
  [Line Color]     SMALLINT,
  [Text Level]     SMALLINT,
  [Cell]           VARCHAR(255),
  [Line Code Name] VARCHAR(255),
  [Code Category]  VARCHAR(255)
);

CREATE TABLE [Old Feature Metric] (
  [Code Number]    SMALLINT NOT NULL PRIMARY KEY,
  [Feature Name]   VARCHAR(255),
  [Draw Routine]   VARCHAR(255),
  [Level]          SMALLINT,
  [Line Weight]    SMALLINT,
  [Line Style]     SMALLINT,
  [Line Color]     SMALLINT,
  [Text Level]     SMALLINT,
  [Cell]           VARCHAR(255),
  [Line Code Name] VARCHAR(255),
  [Code Category]  VARCHAR(255)
);

CREATE TABLE [10 Scale] (
  [Code Number] SMALLINT NOT NULL PRIMARY KEY,
  [Scale]       DOUBLE
);

CREATE TABLE [25 Scale] (
  [Code Number] SMALLINT NOT NULL PRIMARY KEY,
  [Scale]       DOUBLE
);

CREATE TABLE [50 Scale] (
  [Code Number] SMALLINT NOT NULL PRIMARY KEY,
  [Scale]       DOUBLE
);

CREATE TABLE [100 Scale] (
  [Code Number] SMALLINT NOT NULL PRIMARY KEY,
  [Scale]       DOUBLE
);

CREATE TABLE [100 Metric Scale] (
  [Code Number] SMALLINT NOT NULL PRIMARY KEY,
  [Scale]       DOUBLE
);

CREATE TABLE [250 Metric Scale] (
  [Code Number] SMALLINT NOT NULL PRIMARY KEY,
  [Scale]       DOUBLE
);

CREATE TABLE [500 Metric Scale] (
  [Code Number] SMALLINT NOT NULL PRIMARY KEY,
  [Scale]       DOUBLE
);

CREATE TABLE [1000 Metric Scale] (
  [Code Number] SMALLINT NOT NULL PRIMARY KEY,
  [Scale]       DOUBLE
);

CREATE TABLE [Annotation English] (
  [Annotation ID] INTEGER PRIMARY KEY,
  [Category]      VARCHAR(255),
  [Message]       VARCHAR(255)
);

CREATE TABLE [Annotation Metric] (
  [Annotation ID] INTEGER PRIMARY KEY,
  [Category]      VARCHAR(255),
  [Message]       VARCHAR(255)
);
