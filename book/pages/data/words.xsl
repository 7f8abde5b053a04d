<?xml version="1.0" encoding="utf-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <xsl:for-each select="words/word"><li><xsl:value-of select="@ko"/> = <xsl:value-of select="."/></li></xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
